#pragma once
// The text helpers moved to the style module; kept so that older includes build.
#include "core/GuiStyle.h"
