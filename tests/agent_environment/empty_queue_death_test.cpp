// A behaviour that pops an empty command queue during the main loop ends the
// process with a message.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "command_queue.h"
#include "soccer_agent_environment.h"
#include "soccer_option_analyser.h"
#include "udp_test_peer.h"

namespace {

// Pops a queue that was never filled.
class Pop_Empty_Queue : public Soccer_Action {
    SOCCER_BEHAVIOUR(Pop_Empty_Queue) { return queue.pop(); }
    Command_Queue queue;

public:
    explicit Pop_Empty_Queue(const Field_Recog_Interface& f) : Soccer_Action(f) {}
};

// Plays the server for one goalkeeper: answers its registration from the
// player port, then sends one body sense and one visual message.
void serve_one_cycle(const Udp_Test_Peer* registration, const Udp_Test_Peer* player) {
    std::string init;
    int agent_port = 0;
    if (!registration->receive(&init, 10000000, &agent_port)) {
        return;
    }
    const std::string messages[] = {
        "(init l 1 before_kick_off)",
        "(sense_body 1 (view_mode high normal) (stamina 8000 1) (speed 0 0) (head_angle 0) "
        "(kick 0) (dash 0) (turn 0) (say 0) (turn_neck 0) (catch 0) (move 0) (change_view 0))",
        "(see 1 ((f c) 10.5 20) ((b) 5 -10))"};
    for (const std::string& m : messages) {
        player->send_to(agent_port, m + '\0');
    }
}

void run_agent_popping_empty_queue() {
    Udp_Test_Peer registration;
    Udp_Test_Peer player;
    std::thread server(serve_one_cycle, &registration, &player);
    Soccer_Option_Analyser opt("Death", true, false, "127.0.0.1",
                               static_cast<ip_port_number_t>(registration.port()), false,
                               Soccer_Option_Analyser::DEBUG_HOST_SERVER_HOST,
                               Soccer_Option_Analyser::DEBUG_PORT_RELATIVE, 7, 8);
    Soccer_Agent_Environment env(opt);
    server.join();
    env.set_action(ref_count_ptr<Soccer_Action>(new Pop_Empty_Queue(env.field_recog_interface())));
    env.run();
}

} // namespace

TEST(Soccer_Agent_Environment_Death, EmptyQueuePopAborts) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(run_agent_popping_empty_queue(), "empty queue popped!!");
}
