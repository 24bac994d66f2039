// The UDP channel to the optional debug server.
#pragma once

#include <string>

#include "communication_cannel.h"

// The channel to the debug server that receives the agent's world picture.
class Debug_Client_Connection : public Communication_Cannel<UDP_Connection> {
public:
    static constexpr size_t BUFFER_SIZE = 65536;

    Debug_Client_Connection(const std::string& host, int port, long max_response);
    virtual int fd() const;
};
