/*
 * Sets up the component types, the account hooks and the battle's command-line modes before they
 * are needed.
 */
#include "account/AccountComponents.h"
#include "app/App.h"
#include "app/DemoComponents.h"
#include "app/FrameworkDemo.h"
#include "battle/BattleCommands.h"
#include "battle/BattleComponents.h"

namespace app {

void RegisterAllComponents() {
    static bool done = false;
    if (done) return;
    // Set before the work starts, so a nested or later call returns at once.
    done = true;
    // Every layer's types, from the engine's up.
    RegisterBattleComponents();
    RegisterDemoComponents();
    RegisterFrameworkDemoComponents();
    UserLogin::InstallAccountHooks();
}

void RegisterCommandModes() {
    BattleCommands::Register();
}

}  // namespace app
