#include <gtest/gtest.h>

#include "field_recog_interface.h"
#include "sserver_param.h"

namespace {

typedef Field_Recog_Abstract::Field_Recog_Snapshot Snapshot;

// A model whose next snapshot is edited by the test and published by update().
class Editable_World : public Field_Recog_Abstract {
public:
    Editable_World() : current(new Snapshot(&param)), next(new Snapshot(*current)) {}

    void update() override {
        current = next;
        next = ref_count_ptr<Snapshot>(new Snapshot(*current));
    }
    ref_count_ptr<const Snapshot> snapshot() const override { return current; }

    SServer_Param param;
    ref_count_ptr<Snapshot> current;
    ref_count_ptr<Snapshot> next;
};

TEST(Field_Recog_Interface, LiveViewFollowsTheModel) {
    Editable_World world;
    const Field_Recog_Interface f(&world);
    EXPECT_EQ(f.current_time(), SServer_Time(0));
    EXPECT_FALSE(f.game_over());
    EXPECT_EQ(&f.sserver_param(), &world.param);

    world.next->game_state.current_time = SServer_Time(42);
    world.next->game_state.game_over_flag = true;
    world.next->game_state.game_info.play_mode = Play_Mode::Play_On;
    EXPECT_EQ(f.current_time(), SServer_Time(0));
    world.update();
    EXPECT_EQ(f.current_time(), SServer_Time(42));
    EXPECT_TRUE(f.game_over());
    EXPECT_EQ(f.play_mode().mode(), Play_Mode::Play_On);
}

TEST(Field_Recog_Interface, LiveViewOfModelWithFreshSnapshots) {
    // The base model builds a new snapshot on every call; a reference taken
    // from the view stays usable until the next call.
    const Field_Recog_Abstract model;
    const Field_Recog_Interface f(&model);
    const Snapshot& s = f.snapshot();
    EXPECT_EQ(s.teammate.size(), 11u);
    EXPECT_EQ(s.game_state.current_time, SServer_Time(0));
    EXPECT_EQ(f.current_time(), SServer_Time(0));
    EXPECT_DOUBLE_EQ(f.sserver_param().kickable_distance(), SServer_Param().kickable_distance());
}

TEST(Field_Recog_Interface, SnapshotViewNeverChanges) {
    const SServer_Param param;
    ref_count_ptr<Snapshot> s(new Snapshot(&param));
    s->game_state.current_time.set(17, 2);
    const Field_Recog_Interface f{ref_count_ptr<const Snapshot>(s)};
    SServer_Time expected;
    expected.set(17, 2);
    EXPECT_EQ(f.current_time(), expected);
    EXPECT_EQ(&f.snapshot(), s.get());
}

TEST(Field_Recog_Interface, BlackboardFlagsLastOneCycle) {
    Field_Recog_Interface f;
    EXPECT_FALSE(f.have_target_teammate());
    EXPECT_EQ(f.get_target_teammate(), -1);
    EXPECT_FALSE(f.have_target_point());
    EXPECT_FALSE(f.have_message());
    EXPECT_EQ(f.get_message(), "");

    const Field_Recog_Interface& reader = f;
    reader.set_target_teammate(9);
    reader.set_target_point(D2_Vector(D2_Vector::Pole, 2.0, Angle(Angle::Degree, 90.0)));
    reader.set_message("pass");
    EXPECT_TRUE(f.have_target_teammate());
    EXPECT_TRUE(f.have_target_point());
    EXPECT_TRUE(f.have_message());
    EXPECT_EQ(f.get_target_teammate(), 9);
    EXPECT_NEAR(f.get_target_point().y(), 2.0, 1e-12);

    f.update();
    EXPECT_FALSE(f.have_target_teammate());
    EXPECT_FALSE(f.have_target_point());
    EXPECT_FALSE(f.have_message());
    EXPECT_EQ(f.get_target_teammate(), 9);
    EXPECT_NEAR(f.get_target_point().y(), 2.0, 1e-12);
    EXPECT_EQ(f.get_message(), "pass");
}

TEST(Play_Mode_Reference, ModeQuestions) {
    Editable_World world;
    const Field_Recog_Interface f(&world);
    const struct {
        Play_Mode::Mode mode;
        Judgement_Type::Type reason;
        bool kickable;
        bool catchable;
        bool movable;
    } cases[] = {
        {Play_Mode::Unknown, Judgement_Type::Unknown, false, false, false},
        {Play_Mode::Before_Kick_Off, Judgement_Type::Unknown, false, false, true},
        {Play_Mode::Play_On, Judgement_Type::Unknown, true, true, false},
        {Play_Mode::Our_Goal, Judgement_Type::Goal, false, false, true},
        {Play_Mode::Opponent_Goal, Judgement_Type::Goal, false, false, true},
        {Play_Mode::Opponent_Free_Kick, Judgement_Type::Offside, false, false, false},
        {Play_Mode::Opponent_Free_Kick, Judgement_Type::Foul, true, false, false},
        {Play_Mode::Our_Free_Kick, Judgement_Type::Offside, false, false, false},
        {Play_Mode::Time_Over, Judgement_Type::Time_Up, true, false, false},
    };
    for (const auto& c : cases) {
        world.next->game_state.game_info.play_mode = c.mode;
        world.next->game_state.play_mode_start_time = 100;
        world.next->game_state.last_judgement_time = 100;
        world.next->game_state.last_judgement.type = c.reason;
        world.update();
        const Play_Mode_Reference m = f.play_mode();
        EXPECT_EQ(m.kickable_mode(), c.kickable) << Play_Mode(c.mode).name();
        EXPECT_EQ(m.catchable_mode(), c.catchable) << Play_Mode(c.mode).name();
        EXPECT_EQ(m.movable_mode(), c.movable) << Play_Mode(c.mode).name();
        EXPECT_TRUE(m == c.mode);
        EXPECT_FALSE(m != c.mode);
        EXPECT_EQ(Play_Mode(m), c.mode);
        EXPECT_EQ(m.start_time(), 100);
        EXPECT_EQ(m.start_reason().type, c.reason);
    }
}

} // namespace
