#include "framework/FrameworkComponents.h"

#include "engine/core/ComponentRegistry.h"

void RegisterFrameworkComponents() {}
