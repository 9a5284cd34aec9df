/*
 * Checks what an event list does when its listeners change it while it is being invoked, and when
 * their owners are destroyed. The listeners are component methods that count their calls and may
 * add to or remove from the list that is calling them, so the counts show which entries ran in
 * which round.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/EventList.h"
#include "platform/core/GameObject.h"

using namespace platform;

namespace {
class Listener : public Component {
public:
    int calls = 0;
    EventList* list = nullptr;
    void onEvent() { ++calls; }
    void addAnother() {
        ++calls;
        // Runs while the list is being invoked, so the list has to cope with growing under its own
        // loop.
        list->add(this, &Listener::onEvent);
    }
    void removeSelf() {
        ++calls;
        list->remove(this, &Listener::removeSelf);
    }
};
} // namespace

TEST(EventListTest, ListenersChangedDuringInvokeTakeEffectNextTime) {
    Engine engine(1);
    EventList list;
    auto* a = engine.instantiate("A", nullptr).addComponent<Listener>();
    a->list = &list;
    list.add(a, &Listener::addAnother);
    list.invoke();
    EXPECT_EQ(a->calls, 1); // onEvent added during the invoke did not run yet
    list.invoke();
    // The second round runs addAnother and the one onEvent added before it: 1 + 2 = 3. The onEvent
    // added in this round waits for a third.
    EXPECT_EQ(a->calls, 3);

    EventList removing;
    auto* b = engine.instantiate("B", nullptr).addComponent<Listener>();
    b->list = &removing;
    removing.add(b, &Listener::removeSelf);
    removing.invoke();
    removing.invoke();
    EXPECT_EQ(b->calls, 1);
}

TEST(EventListTest, RemoveMatchesOwnerAndMethodAndDestroyedOwnersAreSkipped) {
    Engine engine(1);
    EventList list;
    auto* a = engine.instantiate("A", nullptr).addComponent<Listener>();
    auto* b = engine.instantiate("B", nullptr).addComponent<Listener>();
    list.add(a, &Listener::onEvent);
    list.add(b, &Listener::onEvent);
    list.remove(a, &Listener::addAnother); // a different method: nothing removed
    list.invoke();
    EXPECT_EQ(a->calls, 1);
    list.remove(a, &Listener::onEvent);
    Object::destroy(&b->gameObject());
    // destroy() takes effect at the end of a frame, so without this tick b would still be there
    // for the invoke.
    engine.tick(0.016f);
    list.invoke(); // a removed, b destroyed: nothing runs, nothing crashes
    EXPECT_EQ(a->calls, 1);
    EXPECT_EQ(list.listenerCount(), 0u);
}
