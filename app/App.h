#pragma once
#include <string>
#include <vector>

#include "app/Options.h"
#include "engine/core/PhaseTimer.h"

namespace engine {
class RenderModule;
class ScriptRunner;
class Window;
class World;
}  // namespace engine

namespace app {

// The `volkaran` program: reads the command line, sets the platform services up, and runs the frame
// loop until a limit is reached or the game quits.
class App {
  public:
    // Answers the process exit status.
    static int Main(const std::vector<std::string>& args);

  private:
    // Runs the mode the arguments ask for: a command mode, a check, a benchmark or the game.
    static int RunMode(const std::vector<std::string>& args);
    static int CheckContent();
    static int RunGame(const Options& options);
    // `--generate-levels`: runs the level generator once, headless, and prints its records.
    static int GenerateLevels(const Options& options);
    // `--bench NAME`: the frame benchmark on the loaded scene.
    static int RunBench(const Options& options, engine::World& world, engine::Window* window,
                        engine::RenderModule* render);
    // `--script FILE`: the runner on a persistent object, or nullptr after saying why the file is unusable.
    static engine::ScriptRunner* StartScript(const std::string& file);
    // `--bench startup`: runs the first frame and prints the time to it, phase by phase.
    static int RunStartupBench(engine::World& world, engine::Window* window, engine::RenderModule* render);

    // Marks of the start-up phases of this run, from the start of Main.
    static inline engine::PhaseTimer startup_;
};

// Registers every component type content may name, for all layers.
void RegisterAllComponents();
// Registers the command-line modes of the game's layers; call it before parsing the command line.
void RegisterCommandModes();

}  // namespace app
