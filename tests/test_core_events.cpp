/*
 * Checks event delivery and the key state: listeners run in order of priority until one returns
 * true, and pressed keys can be asked for by side or as a pair.
 */
#include <gtest/gtest.h>

#include <string>

#include "ofEvents.h"

TEST(CoreEvents, ListenersRunByPriorityAndATakenEventStops) {
    ofEvent<ofKeyEventArgs> ev;
    std::string order;
    ev.add([&](ofKeyEventArgs&) { order += "app;"; return false; }, OF_EVENT_ORDER_APP);
    // Added second but run first, since the order value decides. Returning true for the right
    // arrow keeps the event from the app listener.
    int panel = ev.add([&](ofKeyEventArgs& k) { order += "panel;"; return k.key == OF_KEY_RIGHT; },
                       OF_EVENT_ORDER_BEFORE_APP);
    ofKeyEventArgs a(ofKeyEventArgs::Pressed, 'x');
    EXPECT_FALSE(ev.notify(a));
    EXPECT_EQ(order, "panel;app;");
    order.clear();
    ofKeyEventArgs arrow(ofKeyEventArgs::Pressed, OF_KEY_RIGHT);
    EXPECT_TRUE(ev.notify(arrow));
    EXPECT_EQ(order, "panel;");
    ev.remove(panel);
    order.clear();
    ev.notify(arrow);
    EXPECT_EQ(order, "app;");
}

TEST(CoreEvents, ControlAndAltAnswerForEitherSide) {
    ofResetInputState();
    EXPECT_FALSE(ofGetKeyPressed(OF_KEY_CONTROL));
    ofNotifyKeyPressed(OF_KEY_RIGHT_CONTROL);
    ofNotifyKeyPressed(OF_KEY_LEFT_ALT);
    EXPECT_TRUE(ofGetKeyPressed(768));
    EXPECT_TRUE(ofGetKeyPressed(1280));
    // Releasing right control clears 768, while 1280 stays set because left alt is still down.
    ofNotifyKeyReleased(OF_KEY_RIGHT_CONTROL);
    EXPECT_FALSE(ofGetKeyPressed(768));
    EXPECT_TRUE(ofGetKeyPressed(1280));
    ofResetInputState();
}
