#include "mw/Engine.h"
