// What the window's renderer costs, said in the frame log, and on a window
// either renderer can draw, the trial that keeps the cheaper at each size:
// the renderer is made again on the same window, with the images, the texts
// and the picture shown.
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "base/log_line.h"
#include "kit/sdl/sdl_kit_impl.h"

namespace kit {
namespace {

const char* PacingName(bool vsync) { return vsync ? "vsync" : "timed"; }

}  // namespace

void SdlKitImpl::StartRendererTrial() {
#ifndef __EMSCRIPTEN__  // a page draws with what the browser gives it
  // The player's SDL_RENDER_DRIVER or SCROLL_RUNNER_PACING decides instead,
  // and a window that only software could draw has nothing to try.
  const bool playerChose = driverNamed || pacingFacts.request != PacingRequest::Auto;
  if (rendererWish.gpu && !softwareWindow && !playerChose) trial.emplace();
#endif
}

void SdlKitImpl::ReportRenderer() {
  if (!frameLog.On() && !trial) return;
  // The vsync on trial decides the pacing still: measured once it has.
  if (pacing == Pacing::ProbingVsync) return rendererCost.Restart(ProcessCpuSeconds());
  if (!rendererCost.Measuring()) return;  // said for this choice already
  const std::optional<double> cost = rendererCost.Shown(ProcessCpuSeconds());
  if (!cost) return;
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  const std::string name = info.name != nullptr ? info.name : "unnamed";
  char line[320];
  if (!trial) {
    std::snprintf(line, sizeof line,
                  "%s %dx%d, %s pacing: %.2f ms of CPU a pass over %d passes (%s)", name.c_str(),
                  targetSize.x, targetSize.y, PacingName(pacing == Pacing::Vsync), *cost,
                  RendererCost::kPasses,
                  WhyThisRenderer(pacingFacts, pacing, rendererWish.gpu, driverNamed).c_str());
    return frameLog.Renderer(line);
  }

  const Drawer drawing = softwareWindow ? Drawer::Software : Drawer::Gpu;
  if (drawing == Drawer::Gpu) gpuName = name;
  const SDL_Point size = targetSize;
  const RendererTrial::Step step =
      trial->Measured(size.x, size.y, {drawing, *cost, pacing == Pacing::Vsync});
  if (step.verdict) {
    const DrawerCost& chosen = step.verdict->chosen;
    const DrawerCost& other = step.verdict->other;
    const auto nameOf = [&](Drawer d) {
      return d == Drawer::Software ? "software" : gpuName.c_str();
    };
    std::snprintf(line, sizeof line,
                  "%s %dx%d, %s pacing: %.2f ms of CPU a pass against %.2f ms with %s, over %d "
                  "passes each (%s)",
                  nameOf(chosen.drawer), size.x, size.y, PacingName(chosen.vsyncReal), chosen.ms,
                  other.ms, nameOf(other.drawer), RendererCost::kPasses,
                  chosen.ms <= other.ms ? "the cheaper of the two at this size"
                                        : "its vsync proved real, worth more than the little "
                                          "software saves");
    frameLog.Renderer(line);
  }
  if (!step.switchTo) return;
  // The picture shown, to show it again from the other renderer: a paused
  // game draws over it.
  SDL_Surface* shown =
      SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  if (shown != nullptr &&
      !ReadBackBuffer({0, 0, kScreenWidth, kScreenHeight}, shown->pixels, shown->pitch)) {
    SDL_FreeSurface(shown);
    shown = nullptr;
  }
  if (!SwitchRenderer(*step.switchTo, shown)) {
    trial->Unavailable(size.x, size.y, drawing);
    if (!SwitchRenderer(drawing, shown)) {
      base::LogLine("cannot draw into the window: " + base::Excerpt(SDL_GetError()));
      closed = true;
    }
  }
  if (shown != nullptr) SDL_FreeSurface(shown);
}

bool SdlKitImpl::SwitchRenderer(Drawer to, SDL_Surface* shown) {
  DropRendererTextures();
  SDL_DestroyRenderer(renderer);
  if (to == Drawer::Software) {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  } else {
    renderer = MakeGpuRenderer();
  }
  bool made = renderer != nullptr;
  if (made) {
    pacingFacts.probe = VsyncProbe::Verdict::Pending;
    probe = VsyncProbe(pacingFacts.refreshRate);
    ChoosePacingForRenderer();
    made = (to == Drawer::Software) == softwareWindow;
  }
  if (made) {
    MakeImageTextures();
    ChooseTarget();
    made = direct || canvas != nullptr;
  }
  if (made && shown != nullptr) {
    SDL_Texture* picture = SDL_CreateTextureFromSurface(renderer, shown);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer, picture, nullptr, nullptr);
    SDL_DestroyTexture(picture);
    drawnSincePresent = true;
  }
  if (!made && renderer != nullptr) {
    DropRendererTextures();
    SDL_DestroyRenderer(renderer);
    renderer = nullptr;
  }
  return made;
}

void SdlKitImpl::DropRendererTextures() {
  texts.DropTextures();
  for (Sprite& image : images) {
    SDL_DestroyTexture(image.texture);
    image.texture = nullptr;
  }
  ForgetTarget();
  if (canvas != nullptr) SDL_DestroyTexture(canvas);
  canvas = nullptr;
  if (enlarged != nullptr) SDL_DestroyTexture(enlarged);
  enlarged = nullptr;
  enlargedFactor = 0;
}

void SdlKitImpl::MakeImageTextures() {
  for (std::size_t i = 0; i < images.size() && i < imagePixels.size(); ++i) {
    images[i].texture = SDL_CreateTextureFromSurface(renderer, imagePixels[i]);
    if (images[i].texture != nullptr)
      SDL_SetTextureBlendMode(images[i].texture, SDL_BLENDMODE_BLEND);
  }
}

}  // namespace kit
