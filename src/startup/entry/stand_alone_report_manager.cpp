/*
 * Runs the shared check when Init is called; no engine callback is overridden.
 */
#include "startup/entry/stand_alone_report_manager.h"

#include "startup/entry/report_switch.h"

void StandAloneReportManager::Init() {
  if (ReportSwitch::WantsReport()) ShowReport();
}

void StandAloneReportManager::ShowReport() { ReportSwitch::ShowReporterOf(Owner()); }
