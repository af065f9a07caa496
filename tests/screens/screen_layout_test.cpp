// Every screen in both languages, drawn on the recording kit: each text lies
// inside the 640 x 480 picture and no two texts overlap.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/run_time.h"
#include "kit/headless/headless_kit.h"
#include "screens/controls_screen.h"
#include "screens/language_choice.h"
#include "screens/name_entry.h"
#include "screens/options_screen.h"
#include "screens/pause_menu.h"
#include "screens/practice_menu.h"
#include "screens/text_screens.h"
#include "screens/title_menu.h"
#include "shared/colors.h"
#include "shared/text_layout.h"
#include "shared/texts.h"
#include "tests/support/memory_choices.h"

namespace sr {
namespace {

using testing::MemoryChoices;

// Draws the rows of kScreens on a recording kit, turns the recorded text calls into boxes, and
// checks where those boxes lie and what they say. A test gives a draw function a new kit and new
// choices each time, and the function runs the screen's own code, so the boxes hold just what that
// draw put there. Some tests pick rows of kScreens by name or by how the name starts, which makes
// the names part of the checks. Right and bottom edges lie just outside the text, so boxes that
// only touch do not overlap.
struct Box {
  int left, top, right, bottom;
  std::string text;
};

// Keeps the order the texts were drawn in, which later tests rely on when they index the boxes or
// search for the first match. A box is one line high, kLineHeight, and as wide as TextWidth says,
// so each call counts as a single line of text.
std::vector<Box> TextBoxes(const kit::HeadlessKit& kit) {
  std::vector<Box> boxes;
  for (const kit::DrawCall& call : kit.Calls()) {
    if (call.kind != kit::DrawCall::Kind::Text) continue;
    boxes.push_back(
        {call.x, call.y, call.x + TextWidth(call.text), call.y + kLineHeight, call.text});
  }
  return boxes;
}

// Long names, as a player who binds many keys has them.
ControlNames LongNames() {
  // Starts from the shipped names so that the controls not lengthened here still have names to
  // draw.
  ControlNames names = ShippedControlNames();
  names.keys[static_cast<std::size_t>(Control::Jump)] = "Z, Left Shift, Keypad 4, Right Ctrl";
  names.buttons[static_cast<std::size_t>(Control::Back)] = "B, Back, LB, RB, L3";
  names.keys[static_cast<std::size_t>(Control::Pause)] = "Escape, P, Pause, F1";
  // Has to be set by hand: writing to the arrays does not touch the flag that came with the
  // shipped names.
  names.defaults = false;
  return names;
}

// One way to bring a screen into a state worth checking. The choices come by reference to
// non-const because some rows write the language, or a binding in progress, into them before
// drawing.
struct Screen {
  const char* name;
  std::function<void(kit::HeadlessKit&, MemoryChoices&, Language)> draw;
};

// The Wording points at the names inside choices and does not own them, so choices must outlive
// it. The rows use it only within the call that draws.
Wording WordsOf(const MemoryChoices& choices, Language lang) { return {lang, &choices.names}; }

// The names do more than label failures. The gap test takes every row starting with "pause menu"
// or "options" and expects a text with a colon in it, and the rebound-keys test finds its rows by
// the whole name.
const Screen kScreens[] = {
    {"title",
     [](kit::HeadlessKit& kit, MemoryChoices&, Language lang) {
       TitleMenu menu = BuildTitleMenu(lang);
       Scene scene = Scene::Menu;
       RunTitleMenu(kit, Input{}, menu, 0, scene);
     }},
    {"instructions",
     [](kit::HeadlessKit& kit, MemoryChoices& c, Language lang) {
       Scene scene = Scene::HowToPlay;
       RunHowToPlay(kit, Input{}, WordsOf(c, lang), scene);
     }},
    {"game over",
     [](kit::HeadlessKit& kit, MemoryChoices& c, Language lang) {
       Scene scene = Scene::GameOver;
       RunGameOver(kit, Input{}, WordsOf(c, lang), scene);
     }},
    {"game clear",
     [](kit::HeadlessKit& kit, MemoryChoices& c, Language lang) {
       Scene scene = Scene::Cleared;
       RunGameClear(kit, Input{}, WordsOf(c, lang), scene);
     }},
    {"game clear with the times of a slowed round",
     [](kit::HeadlessKit& kit, MemoryChoices& c, Language lang) {
       Scene scene = Scene::Cleared;
       RunGameClear(kit, Input{}, WordsOf(c, lang), scene);
       Game game;
       // 1500 passes read as 0:25.00 in the words test below, which is 60 passes a second, so
       // 36000 passes are ten minutes of play before any account of the speed.
       game.roundPasses = 36000;
       game.roundSpeed = 70;
       game.extras.bestTime = 2500;
       // DrawClearTimes gets no Wording and takes its language from the game's settings, so
       // without this the times could come out in another language than the screen under them.
       game.extras.settings.language = lang;
       DrawClearTimes(kit, game);
     }},
    {"pause menu",
     [](kit::HeadlessKit& kit, MemoryChoices& c, Language lang) {
       PauseMenu menu;
       RunPauseMenu(kit, {}, false, menu, WordsOf(c, lang));
     }},
    {"options",
     [](kit::HeadlessKit& kit, MemoryChoices& c, Language lang) {
       // RunOptions gets no Wording either; the language reaches it through the choices, as it
       // does for the controls screen.
       c.choices.game.language = lang;
       OptionsScreen screen;
       RunOptions(kit, {}, false, screen, c);
     }},
    {"controls waiting for a key",
     [](kit::HeadlessKit& kit, MemoryChoices& c, Language lang) {
       c.choices.game.language = lang;
       ControlsScreen screen;
       MenuKeys choose;
       // Choosing on the first pass starts the wait for a key, and the same pass draws the prompt,
       // so one call is enough to show it.
       choose.choose = true;
       RunControls(kit, choose, false, screen, c);
     }},
    {"controls after a swap",
     [](kit::HeadlessKit& kit, MemoryChoices& c, Language lang) {
       c.choices.game.language = lang;
       ControlsScreen screen;
       screen.row = static_cast<int>(Control::Jump);
       // Puts the screen in the waiting state directly instead of spending a pass on it. The
       // screen's flag and the binding started in the choices are two halves of one state, so both
       // are set before the press is handed over.
       screen.waiting = true;
       c.StartBinding(Control::Jump, BindingSource::Key);
       c.press = Binding{false, "Left Shift", Control::Confirm};
       RunControls(kit, {}, false, screen, c);
     }},
    {"pause menu offering practice",
     [](kit::HeadlessKit& kit, MemoryChoices& c, Language lang) {
       PauseMenu menu;
       menu.practice = true;
       menu.cursor = 4;
       RunPauseMenu(kit, {}, false, menu, WordsOf(c, lang));
     }},
    {"options offering practice",
     [](kit::HeadlessKit& kit, MemoryChoices& c, Language lang) {
       c.choices.game.language = lang;
       OptionsScreen screen;
       screen.practice = true;
       screen.cursor = 8;
       RunOptions(kit, {}, false, screen, c);
     }},
    {"practice from, scrolled to the middle of a long best run",
     [](kit::HeadlessKit& kit, MemoryChoices& c, Language lang) {
       std::vector<PracticeSpot> spots = {{PracticePlace::Start, 0},
                                          {PracticePlace::Platform1, 0},
                                          {PracticePlace::Platform2, 0},
                                          {PracticePlace::FinalStretch, 0}};
       // Adds 5, 10, and so on to 3595, which is 719 spots after the four fixed ones. Spot 400,
       // where the cursor stands, is then 5 * (400 - 3) = 1985, far from both ends of the list.
       for (std::uint64_t s = 5; s < 3600; s += 5) spots.push_back({PracticePlace::BestRun, s});
       PracticeMenu menu;
       menu.cursor = 400;
       menu.top = 395;
       RunPracticeMenu(kit, {}, false, menu, spots, WordsOf(c, lang));
     }},
    {"stage names, longest, on every page of characters",
     [](kit::HeadlessKit& kit, MemoryChoices& c, Language lang) {
       // The value lives on between calls, so the layout test's two languages times two sets of
       // names walk through pages 0 to 3. Each page is thus seen in one of the four combinations
       // only, and a fifth page would not be drawn in a single run. The other tests that go
       // through kScreens do not draw this row, so they leave the count alone.
       static int page = 0;  // each of the four draws shows the next page
       NameEntry entry = OpenNameEntry(std::string(kMaxNameChars, 'W'), "");
       // Appended in a loop because the string constructor that repeats a character repeats one
       // byte, and this character takes three in UTF-8.
       for (std::size_t i = 0; i < kMaxNameChars; ++i) entry.names[1] += "ぽ";
       entry.field = page % 2 == 0 ? NameField::English : NameField::Japanese;
       entry.page = page;
       entry.row = NameCommandsRow(page);
       entry.column = kNameCommandCount - 1;
       // Set directly although both names are full, so that the message is laid out beside the
       // longest names. It has to be read before page moves on below.
       entry.emptyName = page == 1;
       page = (page + 1) % NamePageCount();
       DrawNameEntry(kit, entry, WordsOf(c, lang));
     }},
    {"language choice",
     [](kit::HeadlessKit& kit, MemoryChoices&, Language) {
       LanguageChoice choice;
       // Takes neither a language nor the choices, so the layout test's four draws of this screen
       // start from the same state.
       RunLanguageChoice(kit, {}, choice);
     }},
};

TEST(ScreenLayout, EveryScreenInEveryLanguageFitsWithoutOverlaps) {
  for (const Screen& screen : kScreens) {
    for (const Language lang : {Language::Japanese, Language::English}) {
      for (const bool longNames : {false, true}) {
        // The kit and the choices are made anew for every combination. Texts left from an earlier
        // draw would count as overlaps, and some rows change the choices they are given.
        kit::HeadlessKit kit;
        kit.InitKit();
        kit.ClearBackBuffer();
        MemoryChoices choices;
        if (longNames) choices.names = LongNames();
        screen.draw(kit, choices, lang);
        const std::string where = std::string(screen.name) +
                                  (lang == Language::English ? " en" : " ja") +
                                  (longNames ? " long names" : "");
        const std::vector<Box> boxes = TextBoxes(kit);
        // With no boxes the loops below would run zero times and a screen that draws no text would
        // pass.
        EXPECT_FALSE(boxes.empty()) << where;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
          const Box& b = boxes[i];
          EXPECT_FALSE(b.text.empty()) << where << " text " << i;
          // A text may end exactly on the edge: right at 640 or bottom at 480 still passes, since
          // both lie one past the last pixel covered.
          EXPECT_TRUE(b.left >= 0 && b.top >= 0 && b.right <= kScreenWidth &&
                      b.bottom <= kScreenHeight)
              << where << ": '" << b.text << "' at " << b.left << "," << b.top;
          // Starting at i + 1 compares each pair once and keeps a box from being compared with
          // itself, which would always overlap.
          for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const Box& o = boxes[j];
            // Two boxes are apart when one ends before or where the other begins, on either axis.
            // A line with its bottom at 120 and the next with its top at 120 pass; a top of 119
            // fails if they also share columns.
            const bool apart =
                b.right <= o.left || o.right <= b.left || b.bottom <= o.top || o.bottom <= b.top;
            EXPECT_TRUE(apart) << where << ": '" << b.text << "' overlaps '" << o.text << "'";
          }
        }
      }
    }
  }
}

std::vector<std::string> TextsOf(const kit::HeadlessKit& kit) {
  std::vector<std::string> texts;
  for (const Box& b : TextBoxes(kit)) texts.push_back(b.text);
  return texts;
}

// Compares whole texts, not parts of them, so an expected string must be everything that one draw
// call wrote.
bool Shows(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The words a Japanese player reads on the pause menu and at GAME CLEAR are
// Japanese; GAME CLEAR itself stays as it is in both languages.
TEST(ScreenWords, PauseAndTimesAreInThePlayersLanguage) {
  const struct {
    Language lang;
    std::vector<std::string> shown;
  } cases[] = {
      {Language::Japanese, {"ポーズ", "タイム 0:25.00", "ベスト 0:25.00", "ベスト更新"}},
      {Language::English, {"PAUSE", "TIME 0:25.00", "BEST 0:25.00", "NEW BEST"}},
  };
  for (const auto& c : cases) {
    kit::HeadlessKit kit;
    kit.InitKit();
    MemoryChoices choices;
    PauseMenu menu;
    RunPauseMenu(kit, {}, false, menu, WordsOf(choices, c.lang));
    Game game;
    // 1500 passes / 60 = 25 seconds, the 0:25.00 in both rows above.
    game.roundPasses = 1500;
    // The best time is left at its default while recording is on; the round's own 0:25.00 is then
    // expected as the best, together with the words for a new best.
    game.extras.recording = true;
    game.extras.settings.language = c.lang;
    // Drawn on the same kit as the pause menu. That is fine here because only the presence of the
    // words is checked, not their places.
    DrawClearTimes(kit, game);
    const std::vector<std::string> texts = TextsOf(kit);
    for (const std::string& word : c.shown) EXPECT_TRUE(Shows(texts, word)) << word;
  }
}

// The controls screen speaks to a pad player too: its hint names the pad's
// buttons beside the keys, and waiting for a button says how to give up
// without a keyboard.
TEST(ScreenWords, ControlsNameThePadsButtonsAndHowAPadCancels) {
  const struct {
    Language lang;
    const char* hint;
    const char* waiting;
  } cases[] = {
      {Language::English, "Return/A: bind   Left/Right: keys or pad   Backspace/B: back",
       "Press a button (wait 5 s or press Esc to cancel)"},
      {Language::Japanese, "Return/A：割り当て　左右：キー／パッド　Backspace/B：戻る",
       "ボタンを押してください（5秒待つかEscで中止）"},
  };
  for (const auto& c : cases) {
    kit::HeadlessKit kit;
    kit.InitKit();
    MemoryChoices choices;
    choices.choices.game.language = c.lang;
    ControlsScreen screen;
    // Chosen before the pass runs, so that the choose key starts a wait for a button and not for a
    // key.
    screen.column = BindingSource::Button;
    MenuKeys choose;
    choose.choose = true;
    RunControls(kit, choose, false, screen, choices);
    const std::vector<std::string> texts = TextsOf(kit);
    EXPECT_TRUE(Shows(texts, c.hint)) << c.hint;
    EXPECT_TRUE(Shows(texts, c.waiting)) << c.waiting;
  }
}

// The hints under a menu and the times under GAME CLEAR stand a line's gap
// below everything above them: their first line (a menu's first that holds
// a colon, the TIME line) starts at least 12 pixels under every text above.
TEST(ScreenLayout, HintsAndTimesKeepAGapBelowWhatIsAbove) {
  constexpr int kGap = 12;
  // Must match the row in kScreens to the letter: after a rename the loop would skip that screen
  // without any failure.
  const std::string kTimesScreen = "game clear with the times of a slowed round";
  for (const Screen& screen : kScreens) {
    const std::string name = screen.name;
    const bool menu = name.starts_with("pause menu") || name.starts_with("options");
    if (!menu && name != kTimesScreen) continue;
    // English with the long names is not among these pairs; that combination is checked for bounds
    // and overlaps only, by the test of every screen.
    for (const auto& [lang, longNames] :
         {std::pair{Language::Japanese, false}, std::pair{Language::Japanese, true},
          std::pair{Language::English, false}}) {
      kit::HeadlessKit kit;
      kit.InitKit();
      MemoryChoices choices;
      if (longNames) choices.names = LongNames();
      screen.draw(kit, choices, lang);
      const std::vector<Box> boxes = TextBoxes(kit);
      const std::string time(Text(lang, TextId::Time));
      // Finds the first match in drawing order, not the topmost one. A menu entry with a colon, if
      // drawn before the hint, would be taken for it. Both the ASCII and the full-width colon
      // count, as Japanese texts may use either.
      const auto first = std::find_if(boxes.begin(), boxes.end(), [&](const Box& b) {
        if (!menu) return b.text.starts_with(time);
        return b.text.find(':') != std::string::npos || b.text.find("：") != std::string::npos;
      });
      // ASSERT and not EXPECT, because first is dereferenced below and the end iterator must not
      // be.
      ASSERT_NE(first, boxes.end()) << name;
      for (const Box& above : boxes) {
        // Leaves out the found line itself and whatever shares its height or lies lower, such as
        // the hint's further lines.
        if (above.top >= first->top) continue;
        // With the hint at 400, a text ending at 388 leaves 12 and passes, while one ending at 389
        // leaves 11 and fails.
        EXPECT_GE(first->top - above.bottom, kGap)
            << name << (lang == Language::English ? " en: '" : " ja: '") << first->text
            << "' crowds '" << above.text << "'";
      }
    }
  }
}

// The round's time in its corner covers no more of the stage than its
// outlined letters: no box hides the top row's spikes around them.
TEST(ScreenLayout, TheRoundTimeDrawsNoBoxOverTheStage) {
  kit::HeadlessKit kit;
  kit.InitKit();
  // 2498 / 60 = 41.63 seconds, hence the expected 0:41.63.
  DrawRoundTime(kit, 2498);
  int white = 0;
  for (const kit::DrawCall& call : kit.Calls()) {
    EXPECT_EQ(call.kind, kit::DrawCall::Kind::Text);
    EXPECT_EQ(call.text, "0:41.63");
    EXPECT_LE(call.y, 13);  // the letters stay in the top row, as before
    white += call.color == colorWhite;
  }
  // Every call writes the same text, so exactly one white call means the letters are drawn once
  // and the remaining calls are their outline.
  EXPECT_EQ(white, 1);
}

// English lays the title menu out centred, with a marker by the lit entry.
TEST(ScreenLayout, EnglishTitleMenuNamesItsEntriesAndMarksTheLitOne) {
  kit::HeadlessKit kit;
  kit.InitKit();
  TitleMenu menu = BuildTitleMenu(Language::English);
  Scene scene = Scene::Menu;
  Input down;
  // A hold count of 1 is a key in its first pass down, which moves the cursor off "Start" before
  // the menu is drawn.
  down.keyHold[kit::Index(Key::Down)] = 1;
  kit.ClearBackBuffer();
  RunTitleMenu(kit, down, menu, 0, scene);
  std::vector<std::string> texts;
  for (const Box& b : TextBoxes(kit)) texts.push_back(b.text);
  // Fixes the drawing order too: the indices below rely on the marker coming fourth.
  EXPECT_EQ(texts, (std::vector<std::string>{"Start", "How to play", "Quit", "▶"}));
  const std::vector<Box> boxes = TextBoxes(kit);
  EXPECT_EQ(boxes[3].top, boxes[1].top);  // beside "How to play"
  // The halving drops a remainder, so the edges must add up to 640 or 641 to give 320.
  EXPECT_EQ((boxes[1].left + boxes[1].right) / 2, kScreenWidth / 2);
}

// Every key bound anew, each to a name no shipped key has: each text that
// tells what a key does names the key the player bound, in both languages,
// and none names a shipped key any more.
TEST(ScreenLayout, TextsThatNameKeysNameTheKeysBoundNow) {
  ControlNames rebound;
  for (std::size_t c = 0; c < kControlCount; ++c) {
    // Gives F13, F14 and so on. Starting at 13 keeps the numbers at two digits, so no name is the
    // beginning of another and the substring search below cannot find one key inside another's
    // name.
    rebound.keys[c] = "F" + std::to_string(13 + c);
  }
  rebound.defaults = false;
  const struct {
    const char* screen;
    std::vector<Control> named;  // after the screen's pass
  } rows[] = {
      {"game over", {Control::Confirm, Control::Retry}},
      {"game clear", {Control::Confirm, Control::Retry}},
      {"pause menu", {Control::Pause, Control::Back}},
      {"pause menu offering practice", {Control::Pause, Control::Back}},
      {"options", {Control::Back}},
      {"controls after a swap", {Control::Back, Control::Confirm}},
  };
  // Shipped key names as the texts would spell them.
  const char* const shipped[] = {"Enter", "Return",   "Esc",       "Backspace",
                                 "Tab",   "エンター", "エスケープ"};
  for (const auto& row : rows) {
    const Screen* screen = nullptr;
    for (const Screen& s : kScreens) {
      if (std::string(s.name) == row.screen) screen = &s;
    }
    // Stops a misspelt or renamed row here, before the null pointer is used.
    ASSERT_NE(screen, nullptr) << row.screen;
    for (const Language lang : {Language::Japanese, Language::English}) {
      kit::HeadlessKit kit;
      kit.InitKit();
      kit.ClearBackBuffer();
      MemoryChoices choices;
      choices.names = rebound;
      screen->draw(kit, choices, lang);
      std::string drawn;
      // The line breaks keep the end of one text and the start of the next from forming a key's
      // name together.
      for (const Box& box : TextBoxes(kit)) drawn += box.text + "\n";
      const std::string where =
          std::string(row.screen) + (lang == Language::English ? " en" : " ja");
      for (const Control control : row.named) {
        const std::string& name = choices.names.Keys(control);
        EXPECT_NE(drawn.find(name), std::string::npos) << where << " names no " << name << ":\n"
                                                       << drawn;
      }
      for (const char* word : shipped) {
        // A case-sensitive search for parts of words: "Esc" also finds "Escape", and an ordinary
        // word such as "Table" would count as "Tab".
        EXPECT_EQ(drawn.find(word), std::string::npos) << where << " names " << word << ":\n"
                                                       << drawn;
      }
    }
  }
}

}  // namespace
}  // namespace sr
