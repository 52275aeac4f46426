/*
 * Registers the tag component, which holds data and no behaviour.
 */
#include "screens/SkillIndex.h"

#include "engine/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(SkillIndex);
