/*
 * Walks a stored child path down one level at a time, stopping at the first null child.
 */
#include "game/shared/ChildPaths.h"

#include "platform/core/GameObject.h"

GameObject* ChildPath::From(const GameObject& from) const {
    const GameObject* object = &from;
    for (int i = 0; i < depth_ && object; ++i) object = object->GetChild(steps_[static_cast<size_t>(i)]);
    return const_cast<GameObject*>(object);
}
