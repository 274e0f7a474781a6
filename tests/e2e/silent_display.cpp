// A display that accepts the connection and never answers, like an X server that hangs: listens
// on the first free X display port over TCP (6000 + n), prints the display's name
// ("127.0.0.1:n") and holds every connection open without a byte in reply, until killed.
//   jorp_silent_display
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

int main() {
  for (int number = 50; number < 400; ++number) {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    if (listener < 0) return 2;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<unsigned short>(6000 + number));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 16) != 0) {
      close(listener);
      continue;
    }
    std::printf("127.0.0.1:%d\n", number);
    std::fflush(stdout);
    std::vector<int> held;
    for (;;) {
      const int connection = accept(listener, nullptr, nullptr);
      if (connection >= 0) held.push_back(connection);
    }
  }
  return 1;
}
