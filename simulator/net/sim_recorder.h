// Transcript of one client's traffic in the format of the recorded sessions.
#pragma once

#include <fstream>
#include <string>

// Writes "<ms>\t<message>" lines of what the client received to one file and
// "<ms>\tRECV|SEND|INFO\t<text>" lines of both directions to a second one.
class Sim_Recorder {
public:
    // Opens `file` and its companion log (`file` with ".recv.txt" replaced by
    // ".log.txt", or `file` + ".log").  False when either cannot be written.
    bool open(const std::string& file);
    static std::string log_file_for(const std::string& file);

    void received_by_client(long ms, const std::string& text); // server -> client
    void sent_by_client(long ms, const std::string& text);     // client -> server
    void info(long ms, const std::string& text);
    void flush();

private:
    std::ofstream recv_;
    std::ofstream log_;
};
