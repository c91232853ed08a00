// Starts the report service on a free loopback port for a script (the journeys): prints
// "<port> <report log>" on one line, then serves until its standard input closes.
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

#include "nginx-loopback/nginx_loopback.h"

int main() {
    try {
        quorvane::nginxloopback::NginxLoopback service;
        std::cout << service.port() << ' ' << service.ReportLog().string() << std::endl;
        for (std::string line; std::getline(std::cin, line);) {
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quorvane-nginx-loopback: %s\n", e.what());
        return 1;
    }
}
