// Keeps standard error quiet for a scope. Opening the audio device makes the
// sound libraries under SDL print their own complaints (ALSA prints eight
// lines when a machine has no sound card); the game says what happened in
// one line of its own instead.
#pragma once

namespace kit {

class QuietStderr {
 public:
  QuietStderr();
  ~QuietStderr();
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;  // standard error as it was, or -1 when it was left alone
};

}  // namespace kit
