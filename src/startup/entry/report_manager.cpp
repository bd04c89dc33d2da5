/*
 * Asks ReportSwitch once at the first frame whether to show the viewer.
 */
#include "startup/entry/report_manager.h"

#include "startup/entry/report_switch.h"

void ReportManager::OnFirstFrame() {
  if (ReportSwitch::WantsReport()) ShowReport();
}

void ReportManager::ShowReport() { ReportSwitch::ShowReporterOf(Owner()); }
