// Parsing speed of the largest recorded visual message: each visual scanner
// and the tokenizer, in messages per second.
#include <benchmark/benchmark.h>
#include <fstream>
#include <string>

#include "lisp_lex.h"
#include "server_raw_info.h"
#include "sserver_message_translator.h"

namespace {

// The longest "(see ...)" message of the recorded transcripts.
const std::string& full_visual_message() {
    // The lambda runs once, on the first call, and later calls return the stored string. Both
    // callers fetch it before their timing loops, so reading the files is never measured.
    static const std::string longest = [] {
        std::string best;
        for (const char* client : {"player", "goalie", "mate"}) {
            std::ifstream in(std::string(SOCCER_PROJECT_ROOT) + "/../shared/fixtures/real_server/" +
                             client + ".recv.txt");
            std::string line;
            while (std::getline(in, line)) {
                // In a line without a tab, find gives npos and adding 1 wraps to 0, so the whole
                // line is taken.
                std::string text = line.substr(line.find('\t') + 1);
                // rfind from position 0 tests only the start of the text. Of equally long messages
                // the first one found stays.
                if (text.rfind("(see ", 0) == 0 && text.size() > best.size()) {
                    best = text;
                }
            }
        }
        return best;
    }();
    return longest;
}

void parse_visual(benchmark::State& state, bool fast) {
    ref_count_ptr<const std::string> text(new std::string(full_visual_message()));
    // Files that cannot be opened yield no lines, so missing fixtures show up here as an empty
    // message.
    if (text->empty()) {
        state.SkipWithError("no visual message in the fixtures");
        return;
    }
    Server_Raw_Info info;
    for (auto _ : state) {
        SServer_Message_Translator::parse_message(&info, text, S_Side_LR::Left_Side, "TestTeam", 3,
                                                  fast);
        benchmark::DoNotOptimize(info.get_sight_info());
    }
    // The info object is reused by every iteration, so this checks the last parse. Without it, a
    // scanner that gave up early would be reported as a fast one.
    if (info.type() != Server_Raw_Info::Type_Sight) {
        state.SkipWithError("the visual message did not parse");
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text->size()));
}

void BM_Visual_Strict_Scanner(benchmark::State& state) {
    parse_visual(state, false);
}
void BM_Visual_Fast_Scanner(benchmark::State& state) {
    parse_visual(state, true);
}

void BM_Tokenizer(benchmark::State& state) {
    const std::string& text = full_visual_message();
    for (auto _ : state) {
        // A new lexer for each pass keeps tokens from carrying over, and its construction is part
        // of the measured time.
        Lisp_Lexical_Analyser lexer;
        benchmark::DoNotOptimize(lexer.analyze(text));
        benchmark::DoNotOptimize(lexer.result());
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

BENCHMARK(BM_Visual_Strict_Scanner);
BENCHMARK(BM_Visual_Fast_Scanner);
BENCHMARK(BM_Tokenizer);

} // namespace
