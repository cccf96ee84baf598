// The game's screens made by class name through the state factory.
#include "Common/core/CloneFactory.h"
#include "game/states/CGSDone.h"
#include "game/states/CGSGame.h"
#include "game/states/CGSMenu.h"
#include "game/states/CGSOptions.h"
#include "game/states/CGSSplash.h"

namespace {

// This is one factory function per state type. Each call returns a newly allocated,
// default-constructed state.
template <typename State>
ICloneAble* Make()
{
    return new State;
}

// Its constructor adds the five class names to the factory singleton, each with the function that
// makes that state.
struct Registration {
    Registration()
    {
        CCloneFactory& factory = CCloneFactory::Instance();
        factory.Register("GSDone", &Make<CGSDone>, true);
        factory.Register("GSGame", &Make<CGSGame>, true);
        factory.Register("GSMenu", &Make<CGSMenu>, true);
        factory.Register("GSOptions", &Make<CGSOptions>, true);
        factory.Register("GSSplash", &Make<CGSSplash>, true);
    }
};

// Constructing this object at namespace scope performs the registrations; nothing else refers to
// it.
const Registration registration;

}  // namespace
