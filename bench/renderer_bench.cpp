// Whole frames through the real renderer off screen, each beside a floor: the
// same SDL calls made directly, with nothing of the game around them. The
// ratio of the two is the cost of the kit and the game.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "game/frame_loop.h"
#include "kit/headless/headless_kit.h"
#include "kit/sdl/sdl_kit.h"
#include "screens/title_menu.h"
#include "stage/scrolling.h"
#include "stage/shipped_stage.h"
#include "stage/stage_draw.h"

namespace {

// Indexed by the benchmark argument, so the DenseRange(0, 2) of both play benchmarks must match
// this list's length. The offsets are none, two and four widths of the 640-pixel surface.
constexpr float kScrolls[] = {0.0f, -1280.0f, -2560.0f};

// The frames under test, drawn on any kit.
void DrawPlayFrame(kit::Kit& kit, const sr::Images& images, float scrollX) {
  sr::DrawStage(kit, sr::ShippedStage(), scrollX, images);
  sr::RoundState round;
  round.screenX = 39.0f;
  sr::DrawPlayer(kit, round, images.imgPlayer);
}

void DrawMenuFrame(kit::Kit& kit, const sr::Images& images) {
  // The menu is built anew for each frame, so its construction counts in the game's time, while
  // the floor only replays the resulting draw calls. The scene is local: a change of scene made by
  // the menu is dropped.
  sr::TitleMenu menu = sr::BuildTitleMenu();
  const sr::Input input;
  sr::Scene scene = sr::Scene::Menu;
  sr::RunTitleMenu(kit, input, menu, images.imgTitle, scene);
}

// The game's side of each comparison: an off-screen SDL kit and a game started on it. Options is
// static because the kit is built from it in the initializer list, before the constructor's body
// calls StartUp.
struct GameSide {
  GameSide() : kit(Options()) { sr::StartUp(kit, game); }
  static kit::SdlKitOptions Options() {
    kit::SdlKitOptions options;
    options.offscreen = true;
    options.imageDirs = {BENCH_ASSETS_DIR};
    return options;
  }
  kit::SdlKit kit;
  sr::Game game;
};

// Built on the first call and shared by the play and menu benchmarks, which fetch it before their
// timed loops, so start-up isn't measured.
GameSide& Game() {
  static GameSide side;
  return side;
}

// Plain SDL: software renderer on a surface, textures loaded directly, the
// frame's calls replayed from a recording.
struct Floor {
  Floor() {
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    surface = SDL_CreateRGBSurfaceWithFormat(0, 640, 480, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    font = TTF_OpenFont(BENCH_FONT, 16);
    // Calls looks textures up by these names, so they must equal what the recording kit's
    // ImageName returns; operator[] answers an unknown name with an empty texture, not an error.
    const char* names[] = {"hito.png", "kusa.png", "dai.png",           "ti.png",
                           "ana.png",  "toge.png", "もじすくろーる.png"};
    for (const char* name : names) {
      SDL_Surface* image = IMG_Load((std::string(BENCH_ASSETS_DIR) + "/" + name).c_str());
      SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, image);
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
      // The size is read before the surface is freed. Calls needs it because it takes only a
      // position from a recorded image.
      textures[name] = {texture, image->w, image->h};
      SDL_FreeSurface(image);
    }
  }

  struct Texture {
    SDL_Texture* texture;
    int w, h;
  };
  // One step of a replayed frame. A box uses rect and color and leaves the texture empty; an image
  // or a text uses texture and rect.
  struct Call {
    Texture texture;
    SDL_Rect rect;
    SDL_Color color;
    bool box;
  };

  // Records a frame on the headless kit and turns it into direct SDL calls.
  std::vector<Call> Calls(void (*draw)(kit::Kit&, const sr::Images&, float), float scrollX) {
    // The recorder gets a game of its own, so that the image handles drawn with come from the same
    // kit that later names them.
    kit::HeadlessKit recorder;
    sr::Game game;
    sr::StartUp(recorder, game);
    recorder.ClearBackBuffer();
    draw(recorder, game.images, scrollX);
    std::vector<Call> calls;
    for (const kit::DrawCall& c : recorder.Calls()) {
      // The color is packed as 0xRRGGBB and the casts keep the low byte of each shift: 0xFF8000
      // gives 255, 128, 0.
      const SDL_Color color{static_cast<Uint8>(c.color >> 16), static_cast<Uint8>(c.color >> 8),
                            static_cast<Uint8>(c.color), 255};
      if (c.kind == kit::DrawCall::Kind::Image) {
        const Texture t = textures[recorder.ImageName(c.handle)];
        calls.push_back({t, {c.x, c.y, t.w, t.h}, color, false});
      } else if (c.kind == kit::DrawCall::Kind::Box) {
        // Boxes are recorded by two corners, SDL wants a size: x 10 and x2 30 give a width of 20.
        calls.push_back({{}, {c.x, c.y, c.x2 - c.x, c.y2 - c.y}, color, true});
      } else {
        // Text is rasterized once, here, so the timed frames only copy its finished texture.
        SDL_Surface* text = TTF_RenderUTF8_Solid(font, c.text.c_str(), color);
        Texture t{SDL_CreateTextureFromSurface(renderer, text), text->w, text->h};
        SDL_FreeSurface(text);
        calls.push_back({t, {c.x, c.y, t.w, t.h}, color, false});
      }
    }
    return calls;
  }

  void Frame(const std::vector<Call>& calls) {
    // The draw color is renderer state that the previous frame's last box changed, so black is set
    // again before clearing.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (const Call& c : calls) {
      if (c.box) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, 255);
        SDL_RenderFillRect(renderer, &c.rect);
      } else {
        SDL_RenderCopy(renderer, c.texture.texture, nullptr, &c.rect);
      }
    }
    SDL_RenderPresent(renderer);
  }

  SDL_Surface* surface;
  SDL_Renderer* renderer;
  TTF_Font* font;
  std::map<std::string, Texture> textures;
};

Floor& TheFloor() {
  static Floor floor;
  return floor;
}

void BM_FramePlay(benchmark::State& state) {
  GameSide& side = Game();
  const float scrollX = kScrolls[state.range(0)];
  for (auto _ : state) {
    side.kit.ClearBackBuffer();
    DrawPlayFrame(side.kit, side.game.images, scrollX);
    side.kit.PresentFrame();
  }
  state.SetLabel("scrollX " + std::to_string(static_cast<int>(scrollX)));
}
BENCHMARK(BM_FramePlay)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_FramePlayFloor(benchmark::State& state) {
  Floor& floor = TheFloor();
  const float scrollX = kScrolls[state.range(0)];
  // Recorded before the timed loop, so that no kit or game code runs inside the floor's
  // measurement.
  const auto calls = floor.Calls(DrawPlayFrame, scrollX);
  for (auto _ : state) floor.Frame(calls);
  state.SetLabel("scrollX " + std::to_string(static_cast<int>(scrollX)));
}
BENCHMARK(BM_FramePlayFloor)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_FrameMenu(benchmark::State& state) {
  GameSide& side = Game();
  for (auto _ : state) {
    side.kit.ClearBackBuffer();
    DrawMenuFrame(side.kit, side.game.images);
    side.kit.PresentFrame();
  }
}
BENCHMARK(BM_FrameMenu)->Unit(benchmark::kMicrosecond);

void BM_FrameMenuFloor(benchmark::State& state) {
  Floor& floor = TheFloor();
  // Calls takes a plain function pointer, which a lambda without captures converts to. The menu
  // doesn't scroll, so the offset is ignored.
  const auto calls = floor.Calls(
      [](kit::Kit& kit, const sr::Images& images, float) { DrawMenuFrame(kit, images); }, 0.0f);
  for (auto _ : state) floor.Frame(calls);
}
BENCHMARK(BM_FrameMenuFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
