/*
 * Feeds key, pad button, stick and touch changes to an ActionState and checks which actions it
 * then holds. The two table tests keep their input as lists of steps, run against a new
 * ActionState for each row, so a row depends on the order of its own steps and on nothing from the
 * row before. The other tests drive one ActionState by hand, because they need bindings of their
 * own. In each test the held set is turned into a line of action names, so an expectation reads as
 * text and a failure shows names rather than bits.
 */
#include "kit/player/action_state.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/settings/settings_fixtures.h"

namespace kit {
namespace {

using Step = std::function<void(ActionState&)>;

// The names come out in the order of the Action values, whatever order the inputs went down in. An
// expectation must therefore list them that way: "jump confirm", not "confirm jump". Reordering
// the enum would change the expected texts.
std::string Names(const ActionSet& held) {
  std::string names;
  for (std::size_t i = 0; i < held.size(); ++i) {
    // The separator goes in front of a name once there is one before it, so the text has no space
    // at either end and can be compared exactly.
    if (held[i])
      names += std::string(names.empty() ? "" : " ") +
               std::string(settings::ActionName(static_cast<settings::Action>(i)));
  }
  return names;
}

TEST(ActionState, SourcesToActions) {
  // Taken from the defaults the ActionState is built with, so the stick rows stay on the edge if
  // the default changes. A reading equal to the dead zone still counts as inside, and one more in
  // either direction is past it. Axis 0 is right when positive, axis 1 is up when negative.
  const int deadZone = settings::DefaultSettings().stickDeadZone;
  const struct {
    const char* name;
    // Run in order. What is held between two steps is not looked at, just the state after the last
    // one.
    std::vector<Step> steps;
    const char* held;
  } cases[] = {
      {"nothing", {}, ""},
      {"a bound key", {[](ActionState& a) { a.KeyChanged(SDL_SCANCODE_SPACE, true); }}, "jump"},
      {"an unbound key", {[](ActionState& a) { a.KeyChanged(SDL_SCANCODE_Z, true); }}, ""},
      {"a key let go",
       {[](ActionState& a) { a.KeyChanged(SDL_SCANCODE_LEFT, true); },
        [](ActionState& a) { a.KeyChanged(SDL_SCANCODE_LEFT, false); }},
       ""},
      {"either pause key", {[](ActionState& a) { a.KeyChanged(SDL_SCANCODE_P, true); }}, "pause"},
      {"pad south button",
       {[](ActionState& a) { a.ButtonChanged(3, SDL_CONTROLLER_BUTTON_A, true); }},
       "jump"},
      {"pad start confirms and pauses",
       {[](ActionState& a) { a.ButtonChanged(3, SDL_CONTROLLER_BUTTON_START, true); }},
       "confirm pause"},
      {"stick inside the dead zone",
       {[=](ActionState& a) { a.StickMoved(3, 0, deadZone); },
        [=](ActionState& a) { a.StickMoved(3, 1, -deadZone); }},
       ""},
      {"stick past the dead zone",
       {[=](ActionState& a) { a.StickMoved(3, 0, deadZone + 1); },
        [=](ActionState& a) { a.StickMoved(3, 1, -deadZone - 1); }},
       "right up"},
      {"stick full left and down",
       {[](ActionState& a) { a.StickMoved(3, 0, -32768); },
        [](ActionState& a) { a.StickMoved(3, 1, 32767); }},
       "left down"},
      {"two pads and the keyboard together",
       {[](ActionState& a) { a.ButtonChanged(1, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true); },
        [](ActionState& a) { a.ButtonChanged(2, SDL_CONTROLLER_BUTTON_A, true); },
        [](ActionState& a) { a.KeyChanged(SDL_SCANCODE_BACKSPACE, true); }},
       "right jump back"},
      {"one pad lets go, the other still holds",
       {[](ActionState& a) { a.ButtonChanged(1, SDL_CONTROLLER_BUTTON_A, true); },
        [](ActionState& a) { a.ButtonChanged(2, SDL_CONTROLLER_BUTTON_A, true); },
        [](ActionState& a) { a.ButtonChanged(1, SDL_CONTROLLER_BUTTON_A, false); }},
       "jump"},
      {"a pad pulled out mid-run lets go of everything it held",
       {[](ActionState& a) { a.ButtonChanged(1, SDL_CONTROLLER_BUTTON_A, true); },
        [](ActionState& a) { a.StickMoved(1, 0, 32767); },
        [](ActionState& a) { a.ButtonChanged(2, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true); },
        [](ActionState& a) { a.PadRemoved(1); }},
       "left"},
      {"a touch holds its action",
       {[](ActionState& a) { a.TouchChanged(settings::Action::Right, true); }},
       "right"},
      {"a touch let go while the key still holds",
       {[](ActionState& a) { a.TouchChanged(settings::Action::Jump, true); },
        [](ActionState& a) { a.KeyChanged(SDL_SCANCODE_SPACE, true); },
        [](ActionState& a) { a.TouchChanged(settings::Action::Jump, false); }},
       "jump"},
      {"focus lost releases all",
       {[](ActionState& a) { a.TouchChanged(settings::Action::Left, true); },
        [](ActionState& a) { a.KeyChanged(SDL_SCANCODE_RIGHT, true); },
        [](ActionState& a) { a.StickMoved(1, 0, -32768); },
        [](ActionState& a) { a.ButtonChanged(1, SDL_CONTROLLER_BUTTON_A, true); },
        [](ActionState& a) { a.ReleaseAll(); }},
       ""},
  };
  for (const auto& c : cases) {
    ActionState actions(settings::DefaultSettings());
    // The steps take the state by reference, so each one builds on what the earlier ones left
    // held.
    for (const Step& step : c.steps) step(actions);
    // EXPECT rather than ASSERT: a failing row is named and the rows after it still run.
    EXPECT_EQ(Names(actions.Held()), c.held) << c.name;
  }
}

// The touch controls hold actions, not keys: they keep working when the
// player binds the action to other keys and no key to the old one.
TEST(ActionState, TouchHoldsTheActionWhateverItsKeys) {
  settings::Settings rebound = settings::DefaultSettings();
  // Replaces the action's whole list of keys, so Space, its default key, no longer jumps.
  rebound.keys[settings::Index(settings::Action::Jump)] = {SDL_SCANCODE_K};
  ActionState actions(rebound);
  actions.TouchChanged(settings::Action::Jump, true);
  EXPECT_EQ(Names(actions.Held()), "jump");
  // The touch has to be let go before Space is tried, or its hold on the jump would hide what the
  // key does.
  actions.TouchChanged(settings::Action::Jump, false);
  actions.KeyChanged(SDL_SCANCODE_SPACE, true);
  EXPECT_EQ(Names(actions.Held()), "");
}

// On the title the pad's jump buttons confirm; a press belongs to what the
// buttons did when it went down, and never becomes the other action.
TEST(ActionState, JumpButtonsConfirmOnlyForPressesMadeWhileTheyDo) {
  // The steps are named here because the rows differ mainly in their order. With pressA then on,
  // the press stays a jump; with on then pressA, it is a confirm. Then off leaves that press
  // without an action although A is still down, and it takes releaseA and pressA to get a jump.
  const auto on = [](ActionState& a) { a.SetJumpButtonsConfirm(true); };
  const auto off = [](ActionState& a) { a.SetJumpButtonsConfirm(false); };
  // Pad 1 throughout, so that a row can bring in pad 2 as a separate holder of the same button.
  const auto pressA = [](ActionState& a) { a.ButtonChanged(1, SDL_CONTROLLER_BUTTON_A, true); };
  const auto releaseA = [](ActionState& a) { a.ButtonChanged(1, SDL_CONTROLLER_BUTTON_A, false); };
  const auto space = [](ActionState& a) { a.KeyChanged(SDL_SCANCODE_SPACE, true); };
  const struct {
    const char* name;
    std::vector<Step> steps;
    const char* held;
  } cases[] = {
      {"A pressed while on confirms", {on, pressA}, "confirm"},
      {"the keyboard's jump key still jumps", {on, space}, "jump"},
      {"A already held when it comes on stays a jump", {pressA, on}, "jump"},
      {"switched off, the press is spent", {on, pressA, off}, ""},
      {"spent, back on: no confirm without a new press", {on, pressA, off, on}, ""},
      {"let go and pressed again when off jumps", {on, pressA, off, releaseA, pressA}, "jump"},
      {"let go while on", {on, pressA, releaseA}, ""},
      {"the pad pulled out forgets it",
       {on, pressA, [](ActionState& a) { a.PadRemoved(1); }, off, pressA},
       "jump"},
      {"a second pad's A confirms beside the first's jump",
       {pressA, on, [](ActionState& a) { a.ButtonChanged(2, SDL_CONTROLLER_BUTTON_A, true); }},
       "jump confirm"},
  };
  for (const auto& c : cases) {
    ActionState actions(settings::DefaultSettings());
    // A lasting press is never sent again when the switch changes, so the rows show what the state
    // remembers of it by itself.
    for (const Step& step : c.steps) step(actions);
    EXPECT_EQ(Names(actions.Held()), c.held) << c.name;
  }
}

TEST(ActionState, FollowsTheBindings) {
  const settings::LoadedSettings loaded =
      settings::ParseSettings("[keys]\njump = Z\n[gamepad]\njump = x\n", "s.ini");
  // With a warning the bindings might not be the ones written above, and the checks below would
  // say nothing about them, so the test stops here.
  ASSERT_TRUE(loaded.warnings.empty());
  ActionState actions(loaded.settings);
  // Space and A jump by default. They go down first and are not let go, which shows that the
  // loaded bindings replace the defaults rather than add to them.
  actions.KeyChanged(SDL_SCANCODE_SPACE, true);
  actions.ButtonChanged(0, SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_EQ(Names(actions.Held()), "");
  actions.KeyChanged(SDL_SCANCODE_Z, true);
  EXPECT_EQ(Names(actions.Held()), "jump");
  // Z is let go before X goes down, so the jump in the last check can come from the pad button
  // alone.
  actions.KeyChanged(SDL_SCANCODE_Z, false);
  actions.ButtonChanged(0, SDL_CONTROLLER_BUTTON_X, true);
  EXPECT_EQ(Names(actions.Held()), "jump");
}

}  // namespace
}  // namespace kit
