// Extended VST 2.4 interface: everything lives in aeffect.h of this layer.
#pragma once

#include "aeffect.h"
