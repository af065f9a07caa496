// Helpers of emscripten's that SDL's browser code calls (sound that resumes
// with the first key, callbacks into the game). SDL built here rather than as
// one of emscripten's ports does not ask the linker for them, so this asks.
mergeInto(LibraryManager.library, {
  ScrollRunnerSdlHelpers__deps: ["$autoResumeAudioContext", "$dynCall"],
  ScrollRunnerSdlHelpers: function () {},
});
