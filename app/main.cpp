#include <cstdio>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/platform/Application.h"

int main(int argc, char** argv) {
    // Line-buffered output keeps result lines in order with the log when both go to one pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::vector<std::string> args(argv, argv + argc);
    engine::Application::SetCommandLine(args);
    return app::App::Main(args);
}
