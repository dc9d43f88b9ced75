#pragma once

namespace engine {

// A broken invariant of the program itself: code calling the engine the wrong way, never bad input (a
// broken file, a malformed answer, an unknown id keep their logged error and safe fallback). Checked with
// VOLKARAN_CHECK, which logs the condition with its file and line and, where stopping is on, stops the
// process there: in a debug build, and in any process whose environment sets
// VOLKARAN_STOP_ON_PROGRAM_ERROR=1 (every test program, and the games they start). Elsewhere the caller goes
// on along its safe path.
class ProgramError {
  public:
    // Logs the failed check; stops the process when stopping is on. Answers false otherwise.
    static bool Report(const char* condition, const char* message, const char* file, int line);
    static bool Stopping();
    // Overrides the build's and the environment's choice (for the check's own tests).
    static void SetStopping(bool stop);
};

}  // namespace engine

// True when `condition` holds; otherwise reports a programmer error (see engine::ProgramError) and, when
// the process goes on, answers false so the caller can take its safe path.
#define VOLKARAN_CHECK(condition, message) \
    (static_cast<bool>(condition) || ::engine::ProgramError::Report(#condition, message, __FILE__, __LINE__))
