#pragma once
// The PNG writer's failure note, shared by its source files: one per thread, as
// pngWriteFailureReason() reads it.

namespace kst {

// Notes why the current write failed; with a non-zero `error`, ": " and the system's reason
// for it follow. An empty `reason` notes a success.
void notePngWriteFailure(const char* reason, int error = 0);

}  // namespace kst
