// The back-end contracts are interfaces only; this keeps them compiling
// together with the records they share with the back-ends.
#include "framework/input/XInput.h"
#include "framework/render/XRenderer.h"

#include <type_traits>

static_assert(std::is_abstract_v<XRenderer> && std::is_base_of_v<Osk::IService, XRenderer>);
static_assert(std::is_abstract_v<Vantor::XInput> && std::is_base_of_v<Osk::IService, Vantor::XInput>);
static_assert(sizeof(XRenderer::VertexBuffer) == sizeof(void*));
