/*
 * Fixes the debug channel's message limit at 65536 bytes and passes on the owned connection's
 * fd().
 */
#include "debug_client_connection.h"

Debug_Client_Connection::Debug_Client_Connection(const std::string& host, int port,
                                                 long max_response)
    : Communication_Cannel<UDP_Connection>(host, port, true, BUFFER_SIZE, max_response) {}

int Debug_Client_Connection::fd() const {
    return con.fd();
}
