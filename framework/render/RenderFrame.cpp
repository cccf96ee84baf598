#include "framework/render/RenderFrame.h"

namespace Osk {

// Defined here so that the class's virtual table and type information live in
// the framework library only, shared by every module that looks the service up.
RenderFrame::RenderFrame() = default;
RenderFrame::~RenderFrame() = default;

}  // namespace Osk
