/*
 * The constructor silences standard error; the destructor restores it from the saved value.
 */
#include "kit/sdl/audio/quiet_stderr.h"

#include "base/system.h"

namespace kit {

QuietStderr::QuietStderr() : saved_(base::SilenceStandardError()) {}

QuietStderr::~QuietStderr() { base::RestoreStandardError(saved_); }

}  // namespace kit
