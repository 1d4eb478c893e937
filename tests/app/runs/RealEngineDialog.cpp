#include "tests/app/runs/RealEngineDialog.h"

#include <memory>
#include <utility>

#include "pxengine/PixEngine.h"

namespace {
// A fixed seed: the click offsets within a found picture repeat from run to
// run.
constexpr std::uint32_t kEngineSeed = 7;
}  // namespace

RealEngineDialog::RealEngineDialog(pxengine::Image screenImage,
                                   std::function<void(pxtest::FakeScreenBackend&)> setUp)
    : harness{[this, image = std::move(screenImage),
               setUp = std::move(setUp)]() -> std::unique_ptr<pxengine::AutomationEngine> {
          auto backend = std::make_unique<pxtest::FakeScreenBackend>(image);
          if (setUp) setUp(*backend);
          screen = backend.get();
          return std::make_unique<pxengine::PixEngine>(std::move(backend), kEngineSeed);
      }} {}
