// Against the layers: the foundation reaches up into the framework.
#include "framework/app/App.h"
