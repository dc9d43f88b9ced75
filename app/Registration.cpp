#include "app/App.h"
#include "app/DemoComponents.h"

namespace app {

void RegisterAllComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterDemoComponents();
}

}  // namespace app
