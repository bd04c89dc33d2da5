#pragma once

#include "sdk/cloud/bridge/helvar_object_manager.h"
#include "sdk/cloud/bridge/log_manager.h"
#include "sdk/cloud/directory/zandor.h"
#include "sdk/cloud/dns/nimbra_dns.h"
#include "sdk/cloud/facade/nimbra.h"
#include "sdk/cloud/facade/nimbra_common.h"
#include "sdk/cloud/facade/zuvo.h"
#include "sdk/cloud/lockstep/lock_step_impl.h"
#include "sdk/cloud/queue/queue_service.h"
#include "support/engine_fixture.h"
#include "support/fresh_start.h"

namespace CloudFixture {

// The binding's process-wide settings, as a new process has them: no start record, and no logger,
// whose receiver belonged to the test that set it.
inline const bool kFreshSettings = FreshStart::Add([] {
  Nimbra::NimbraCommon::initInfo = nullptr;
  Nimbra::Nimbra::logEvent = nullptr;
  Nimbra::ADebug::Level = Nimbra::ADebug::LogPriority::Info;
});

}  // namespace CloudFixture

/// The engine on the headless back end with the game-cloud binding. Each test has an engine of its
/// own, and with it a fresh object manager: the peers that live as long as the process join it
/// again, the network state's pump among them, without the handlers of earlier tests.
class CloudTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    const Ref<Nimbra::Zuvo> zuvo = Nimbra::Zuvo::get_Instance();
    const Ref<Nimbra::NimbraDNS> dns = Nimbra::NimbraDNS::get_Instance();
    const Ref<Nimbra::QueueService> queue = Nimbra::QueueService::get_Instance();
    const Ref<Nimbra::Zandor> directory = Nimbra::Zandor::get_Instance();
    zuvo->ZuvoNetworkChangedEvent.Clear();
    dns->OnLocalDNSEvent.Clear();
    queue->QueueStatusEvent.Clear();
    queue->QueueFinishedEvent.Clear();
    directory->QueryAllEvent.Clear();
    directory->QueryTreeEvent.Clear();
    directory->QueryLeafEvent.Clear();
    directory->GetAccountBatchEvent.Clear();
    const Ref<Nimbra::LockStep::LockStepImpl> steper =
        Nimbra::LockStep::LockSteper::get_Instance().As<Nimbra::LockStep::LockStepImpl>();
    steper->StateChangedEvent.Clear();
    steper->BroadcastEvent.Clear();
    const Ref<Nimbra::HelvarObjectManager> manager = Nimbra::HelvarObjectManager::get_Instance();
    manager->AddAcceptUpdatedObject(zuvo);
    manager->AddObject(dns);
    manager->AddObject(queue);
    manager->AddObject(directory);
    manager->AddObject(steper);
    manager->Announce();
  }
};
