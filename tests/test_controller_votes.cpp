#include <gtest/gtest.h>

#include "controllerFixture.h"

// The vote count's arithmetic, fed the model's answers straight; the look-up
// table is that of a 120-person model. The pick, the lock, the release and
// the reset as the running controller makes them are in
// test_controller_loop.cpp.
class ControllerVotes : public ControllerTest {
protected:
    void SetUp() override {
        ControllerTest::SetUp();
        for (int i = 0; i < 120; i++) app->lookUpTable.push_back(i % 43);
        app->resetFaces();
    }
    void votes(int label, int n, double distance = 500) {
        for (int i = 0; i < n; i++) app->countVote(label, distance);
    }
};

TEST_F(ControllerVotes, EveryTenthVoteOfTheAnsweredLabelPicks) {
    votes(7, 9, 300);
    EXPECT_EQ(app->currentPersonID, 0);
    votes(7, 1, 300);
    EXPECT_EQ(app->currentPersonID, 7);
    EXPECT_FLOAT_EQ(app->currentPersonConf, 300);
    votes(7, 9, 600);
    EXPECT_FLOAT_EQ(app->currentPersonConf, 300);  // unchanged between picks
    votes(7, 1, 600);
    EXPECT_EQ(app->currentPersonID, 7);
    EXPECT_FLOAT_EQ(app->currentPersonConf, 450);  // refreshed: the mean of 10 x 300 and 10 x 600
    EXPECT_EQ(app->minConf, 0);
    EXPECT_EQ(app->maxConf, 2000);
}

TEST_F(ControllerVotes, PortraitDistanceBlendsTheLabelMeansHigherLabelsWeighMore) {
    votes(5, 1, 400);
    votes(48, 1, 600);
    EXPECT_FLOAT_EQ(app->personConf[5], 500);
    votes(91, 1, 800);
    EXPECT_FLOAT_EQ(app->personConf[5], 650);
}

TEST_F(ControllerVotes, LabelWithoutAPortraitKeepsThePreviousPick) {
    votes(9, 10);
    ASSERT_EQ(app->currentPersonID, 9);
    votes(120, 10);  // label P of a 120-person model
    EXPECT_EQ(app->currentPersonID, 9);
    EXPECT_EQ(app->labelHits[120], 10);
    votes(231, 10);  // outside the vote arrays: counted nowhere
    votes(-1, 10);
    EXPECT_EQ(app->currentPersonID, 9);
}
