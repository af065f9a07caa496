// A word after each write of the player's files (settings, records, the best
// run), for a platform that keeps them in a store of its own: the browser
// copies its folders into its storage then. Elsewhere nobody listens.
#pragma once

namespace base {

using FilesWrittenHook = void (*)();

// The one listener; null for none (the default).
void SetFilesWrittenHook(FilesWrittenHook hook);

// Called when a file has been forced to disk or a record has grown.
void NoteFilesWritten();

}  // namespace base
