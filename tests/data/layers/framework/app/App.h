// Allowed: the framework includes the foundation and the layer.
#pragma once

#include "Common/io/Reader.h"
#include "win32/win32.h"
