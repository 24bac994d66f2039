/*
 * Turns datagrams on one UDP port into calls on the match and sends the match's answers back from
 * that port. poll() feeds each message to handle(), which registers a new sender or passes on the
 * registered one's commands. handle() keeps client_ and peer_, which deliver() uses to pick out
 * and address the trainer's messages.
 */
#include "net/sim_trainer_port.h"

#include "core/sim_command.h"
#include "core/sim_trainer_command.h"

bool Sim_Trainer_Port::open(const std::string& address, int port, std::string& error) {
    return socket_.open(address, port, error);
}

void Sim_Trainer_Port::poll(Sim_Match& match, int max_datagrams, long& oversized) {
    if (!socket_.is_open())
        return;
    std::string text;
    sockaddr_in from{};
    for (int n = 0; n < max_datagrams; ++n) {
        const Udp_Socket::Receive_Status got = socket_.receive(text, from);
        if (got == Udp_Socket::Receive_Status::Nothing || got == Udp_Socket::Receive_Status::Error)
            break;
        // An oversized datagram still uses up one of max_datagrams, so the loop stays bounded
        // whatever arrives.
        if (got == Udp_Socket::Receive_Status::Oversized) {
            ++oversized;
            continue;
        }
        handle(match, text, from);
    }
}

void Sim_Trainer_Port::handle(Sim_Match& match, const std::string& text, const sockaddr_in& from) {
    if (client_ >= 0 && same_peer(from, peer_)) {
        for (const std::string& piece : Sim_Command::split(text)) {
            match.receive(client_, piece);
            // The match gets the bye before the slot is freed; later pieces of the same datagram
            // are dropped, and the next datagram from this address is taken as a registration.
            if (Sim_Trainer_Command::parse(piece).kind == Sim_Trainer_Command_Kind::Bye) {
                client_ = -1;
                return;
            }
        }
        return;
    }
    // Anybody else may only register, while no trainer is.
    const int id = match.connect_trainer(text);
    if (id < 0) {
        socket_.send_to(from, match.last_refusal());
        return;
    }
    client_ = id;
    peer_ = from;
}

bool Sim_Trainer_Port::deliver(const Sim_Outgoing& o) const {
    if (client_ < 0 || o.client != client_)
        return false;
    socket_.send_to(peer_, o.text);
    return true;
}

void Sim_Trainer_Port::drain() const {
    std::string text;
    sockaddr_in from{};
    while (socket_.is_open() &&
           socket_.receive(text, from) == Udp_Socket::Receive_Status::Message) {
    }
}
