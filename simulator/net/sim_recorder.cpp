#include "net/sim_recorder.h"

namespace {

// One message on one line: the text up to its first NUL, line feeds written
// as the two characters '\' 'n', trailing line ends dropped.
std::string one_line(const std::string& text) {
    std::string in = text.substr(0, text.find('\0'));
    std::string out;
    out.reserve(in.size());
    for (char c : in) {
        if (c == '\n')
            out += "\\n";
        else if (c != '\r')
            out += c;
    }
    return out;
}

} // namespace

std::string Sim_Recorder::log_file_for(const std::string& file) {
    const std::string suffix = ".recv.txt";
    if (file.size() > suffix.size() &&
        file.compare(file.size() - suffix.size(), suffix.size(), suffix) == 0)
        return file.substr(0, file.size() - suffix.size()) + ".log.txt";
    return file + ".log";
}

bool Sim_Recorder::open(const std::string& file) {
    recv_.open(file);
    log_.open(log_file_for(file));
    return recv_.good() && log_.good();
}

void Sim_Recorder::received_by_client(long ms, const std::string& text) {
    const std::string line = one_line(text);
    recv_ << ms << '\t' << line << '\n';
    log_ << ms << "\tRECV\t" << line << '\n';
}

void Sim_Recorder::sent_by_client(long ms, const std::string& text) {
    // The client's own line feeds end its command; they are not part of it.
    std::string line = text.substr(0, text.find('\0'));
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    log_ << ms << "\tSEND\t" << one_line(line) << '\n';
}

void Sim_Recorder::info(long ms, const std::string& text) {
    log_ << ms << "\tINFO\t" << one_line(text) << '\n';
}

void Sim_Recorder::flush() {
    recv_.flush();
    log_.flush();
}
