// The faulty network of the simulator: the command-line options, what the
// model does to datagrams, and its reproducibility under a seed.
#include "core/sim_config.h"
#include "net/sim_network_faults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The arguments are taken by value, so putting the program name in front does not change the
// caller's list.
Sim_Config::Parse_Result parse(Sim_Config& config, std::vector<const char*> args,
                               std::string& error) {
    // Stands in for argv[0], so that the options begin at index 1 as on a real command line.
    args.insert(args.begin(), "soccer_sim");
    return config.parse_command_line(int(args.size()), args.data(), error);
}

TEST(Sim_Network_Fault_Options, ReadTheFourFaults) {
    Sim_Config config;
    std::string error;
    // Both spellings of an option are covered, the value as the next argument and the value after
    // "=". The delay takes its jitter after a colon, so "20:15" is 20 ms with a jitter of 15 ms.
    ASSERT_EQ(parse(config,
                    {"--loss", "0.1", "--duplicate", "0.05", "--delay", "20:15", "--reorder=0.2"},
                    error),
              Sim_Config::Parse_Result::Run)
        << error;
    const Sim_Net_Faults_Settings& f = config.network_faults;
    EXPECT_EQ(f.loss, 0.1);
    EXPECT_EQ(f.duplicate, 0.05);
    EXPECT_EQ(f.delay_ms, 20);
    EXPECT_EQ(f.jitter_ms, 15);
    EXPECT_EQ(f.reorder, 0.2);
    EXPECT_TRUE(f.any());

    // A delay without a colon leaves the jitter at 0.
    Sim_Config plain;
    ASSERT_EQ(parse(plain, {"--delay", "30"}, error), Sim_Config::Parse_Result::Run) << error;
    EXPECT_EQ(plain.network_faults.delay_ms, 30);
    EXPECT_EQ(plain.network_faults.jitter_ms, 0);
    EXPECT_FALSE(Sim_Config().network_faults.any());
}

TEST(Sim_Network_Fault_Options, RejectWhatIsNoProbabilityOrDelay) {
    // Besides values out of range, the list has text that is no number, "nan", a colon with one
    // side empty, a third part after a second colon, and an option with its value missing.
    const std::vector<std::vector<const char*>> bad = {
        {"--loss", "1.5"},     {"--loss", "-0.1"},   {"--duplicate", "x"}, {"--reorder", "nan"},
        {"--delay", "-5"},     {"--delay", "20:-1"}, {"--delay", "20:"},   {"--delay", ":5"},
        {"--delay", "20:5:5"}, {"--loss"},
    };
    for (const auto& args : bad) {
        // A new configuration and an empty error text for each case, so that the message checked
        // below comes from this case.
        Sim_Config config;
        std::string error;
        // The last case has no second argument, hence the size check before args[1].
        SCOPED_TRACE(std::string(args[0]) + " " + (args.size() > 1 ? args[1] : ""));
        EXPECT_EQ(parse(config, args, error), Sim_Config::Parse_Result::Error);
        EXPECT_FALSE(error.empty());
    }
}

// The calls below pass bare numbers, so the order matters: loss, duplicate and reorder are
// probabilities, delay and jitter are milliseconds.
Sim_Net_Faults_Settings faults(double loss, double duplicate, double delay, double jitter,
                               double reorder) {
    Sim_Net_Faults_Settings s;
    s.loss = loss;
    s.duplicate = duplicate;
    s.delay_ms = delay;
    s.jitter_ms = jitter;
    s.reorder = reorder;
    return s;
}

// Submits `n` numbered datagrams to client 1, one every 10 ms, and collects
// what comes out, with the time it came out, until everything is delivered.
struct Delivery {
    // The two vectors run in parallel: texts[i] came out at at_ms[i].
    std::vector<std::string> texts;
    std::vector<long> at_ms;
};

Delivery run(Sim_Network_Faults& net, int n, bool to_client = true) {
    Delivery d;
    std::vector<Sim_Datagram> out;
    // Time advances in steps of 1 ms, so at_ms is exact to the millisecond. The extra 1000 ms let
    // delayed and held datagrams come out after the last submission.
    for (long now = 0; now < 10L * n + 1000; ++now) {
        // Submitting comes before taking in the same step; otherwise a datagram without delay
        // would appear 1 ms late. The text is the number of the datagram, so its sending time is
        // that number times 10.
        if (now % 10 == 0 && now / 10 < n)
            net.submit(now, Sim_Datagram{1, to_client, std::to_string(now / 10)});
        out.clear();
        net.take_due(now, out);
        for (const Sim_Datagram& g : out) {
            d.texts.push_back(g.text);
            d.at_ms.push_back(now);
        }
    }
    return d;
}

TEST(Sim_Network_Faults, DeliveryFollowsTheConfiguredFault) {
    const int n = 2000;
    {
        Sim_Network_Faults net(faults(0, 0, 0, 0, 0), 1);
        EXPECT_FALSE(net.active());
        const Delivery d = run(net, n);
        ASSERT_EQ(d.texts.size(), size_t(n));
        EXPECT_EQ(d.texts.front(), "0");
        EXPECT_EQ(d.at_ms[5], 50); // at once
    }
    {
        Sim_Network_Faults net(faults(1, 0, 0, 0, 0), 1);
        EXPECT_TRUE(net.active());
        EXPECT_TRUE(run(net, n).texts.empty());
        EXPECT_EQ(net.counts().lost, n);
        // The last loss is asked for by client and direction, here client 1 and towards the
        // client.
        EXPECT_TRUE(net.last_lost(1, true));
    }
    {
        Sim_Network_Faults net(faults(0.1, 0, 0, 0, 0), 1);
        const Delivery d = run(net, n);
        // With 2000 draws the standard deviation of the share is about 0.007, so 0.03 leaves ample
        // room for another seed.
        EXPECT_NEAR(double(d.texts.size()) / n, 0.9, 0.03);
        // This sum is exact, not statistical: without duplicates a datagram is either lost or
        // delivered once.
        EXPECT_EQ(net.counts().lost + long(d.texts.size()), n);
    }
    {
        Sim_Network_Faults net(faults(0, 1, 0, 0, 0), 1);
        const Delivery d = run(net, 10);
        ASSERT_EQ(d.texts.size(), 20u);
        EXPECT_EQ(d.texts[0], d.texts[1]);
    }
    {
        // A fixed delay keeps the order and shifts every datagram.
        Sim_Network_Faults net(faults(0, 0, 25, 0, 0), 1);
        const Delivery d = run(net, 50);
        ASSERT_EQ(d.texts.size(), 50u);
        for (size_t i = 0; i < d.texts.size(); ++i) {
            EXPECT_EQ(d.texts[i], std::to_string(i));
            // For example, datagram 3 is sent at 30 ms and comes out at 55 ms.
            EXPECT_EQ(d.at_ms[i], long(i) * 10 + 25);
        }
    }
}

TEST(Sim_Network_Faults, JitterSpreadsTheDelayAndReordersCloseDatagrams) {
    // A jitter of 20 around a delay of 20 allows 0 to 40 ms. Datagrams are 10 ms apart, so one
    // delayed by 35 is overtaken by the next one if that is delayed by 5.
    Sim_Network_Faults net(faults(0, 0, 20, 20, 0), 7);
    const Delivery d = run(net, 1000);
    ASSERT_EQ(d.texts.size(), 1000u);
    long earliest = 1000, latest = 0;
    int overtaken = 0;
    for (size_t i = 0; i < d.texts.size(); ++i) {
        const long sent = std::stol(d.texts[i]) * 10;
        earliest = std::min(earliest, d.at_ms[i] - sent);
        latest = std::max(latest, d.at_ms[i] - sent);
        if (i > 0 && std::stol(d.texts[i]) < std::stol(d.texts[i - 1]))
            ++overtaken;
    }
    EXPECT_GE(earliest, 0);
    EXPECT_LE(latest, 40);
    // Within the limits alone a constant delay would pass too; this asks for most of the 40 ms
    // range to be used.
    EXPECT_GT(latest - earliest, 30);
    EXPECT_GT(overtaken, 0);
}

TEST(Sim_Network_Faults, AHeldDatagramComesRightAfterTheNextOne) {
    Sim_Network_Faults net(faults(0, 0, 0, 0, 0.3), 3);
    const Delivery d = run(net, 1000);
    ASSERT_EQ(d.texts.size(), 1000u); // nothing lost
    int swaps = 0;
    for (size_t i = 1; i < d.texts.size(); ++i) {
        const long a = std::stol(d.texts[i - 1]);
        const long b = std::stol(d.texts[i]);
        if (b < a) {
            ++swaps;
            // Overtaken by the very next one (or a run of held ones), and
            // released when that one arrived.
            EXPECT_EQ(d.at_ms[i], d.at_ms[i - 1]);
        }
    }
    // A drop in the numbers needs a held datagram followed by one that is not held, 0.3 * 0.7 =
    // 0.21, or about 210 in 1000. A run of held ones counts as one drop, while the reordered count
    // below takes in each held datagram, about 300.
    EXPECT_NEAR(double(swaps) / 1000, 0.3 * 0.7, 0.05);
    EXPECT_NEAR(double(net.counts().reordered) / 1000, 0.3, 0.05);
}

TEST(Sim_Network_Faults, AHeldDatagramWithoutSuccessorComesAfterTheLongestHold) {
    // With a reorder probability of 1 the single datagram is sure to be held, and the delay of 5
    // ms is added to the hold.
    Sim_Network_Faults net(faults(0, 0, 5, 0, 1), 3);
    net.submit(0, Sim_Datagram{2, true, "last"});
    std::vector<Sim_Datagram> out;
    // One millisecond before the hold ends nothing may come out; together with the call at the
    // exact time this pins the limit.
    net.take_due(5 + Sim_Network_Faults::MAX_HOLD_MS - 1, out);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(net.next_due_ms(), 5 + Sim_Network_Faults::MAX_HOLD_MS);
    net.take_due(5 + Sim_Network_Faults::MAX_HOLD_MS, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].text, "last");
    // With nothing left in flight the next due time is -1.
    EXPECT_EQ(net.next_due_ms(), -1);
}

TEST(Sim_Network_Faults, TheSameSeedGivesTheSameFaultsPerLink) {
    const Sim_Net_Faults_Settings s = faults(0.1, 0.05, 20, 20, 0.1);
    Sim_Network_Faults a(s, 42), b(s, 42), other(s, 43);
    const Delivery da = run(a, 500);
    const Delivery db = run(b, 500);
    EXPECT_EQ(da.texts, db.texts);
    EXPECT_EQ(da.at_ms, db.at_ms);
    EXPECT_NE(da.texts, run(other, 500).texts);

    // Another client's traffic does not change this client's faults.
    Sim_Network_Faults mixed(s, 42);
    // The noise differs from the measured traffic in both client and direction. If the links
    // shared one random sequence, these 100 draws would shift the faults of client 1.
    for (int i = 0; i < 100; ++i)
        mixed.submit(0, Sim_Datagram{5, false, "noise"});
    std::vector<Sim_Datagram> flushed;
    // Clears the noise out before the run, whose clock starts at 0 again; leftovers would turn up
    // among the texts compared below.
    mixed.take_due(1000, flushed);
    EXPECT_EQ(run(mixed, 500).texts, da.texts);

    // The two directions of one client draw apart.
    Sim_Network_Faults inbound(s, 42);
    // Seed, client and texts are the same as in the first run, so just the direction can make the
    // difference.
    EXPECT_NE(run(inbound, 500, false).texts, da.texts);
}

TEST(Sim_Network_Faults, ForgettingAClientDropsWhatIsInFlight) {
    Sim_Network_Faults net(faults(0, 0, 50, 0, 0), 1);
    net.submit(0, Sim_Datagram{1, true, "a"});
    net.submit(0, Sim_Datagram{2, true, "b"});
    // Both datagrams are due at 50 ms and still in flight here. Taking at 100 ms would deliver
    // both, so the one missing shows that forgetting client 1 dropped its own and left that of
    // client 2.
    net.forget(1);
    std::vector<Sim_Datagram> out;
    net.take_due(100, out);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].text, "b");
}

} // namespace
