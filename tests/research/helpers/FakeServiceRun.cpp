// Runs a command against the loopback fake of the research service: the fake
// answers a verification with two groups, a login as "ana" of team "Owls",
// and a logout; the command gets the fake's address in WBN_RESEARCH_SERVER.
// After the command ends, every request is listed, and each --expect "VERB
// endpoint" must have come, in the order given.
//
//   wbn_fake_research_run [--expect "POST sessions/prelogin"]... -- COMMAND [ARGS...]
//
// Exit code: the command's when it failed, else 1 when an expectation was
// not met, else 0.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "research/FakeResearchService.h"

using wbn::testing::Answer;
using wbn::testing::FakeResearchService;

namespace {

int RunCommand(std::vector<char*> argv) {
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child < 0) return 127;
    if (child == 0) {
        execvp(argv[0], argv.data());
        std::perror("exec");
        _exit(127);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void ScriptTheService(FakeResearchService& service) {
    service.Script("POST", "sessions/prelogin",
                   {Answer::Ok(R"("groups":[{"id":4,"unique_id":"A7","owner_id":1,"name":"Class 2"},)"
                               R"({"id":5,"unique_id":"B1","owner_id":1,"name":"Class 5"}])")});
    service.Script("POST", "sessions",
                   {Answer::Ok(R"("api_key":"K-loopback","user_id":7,"username":"ana",)"
                               R"("group":{"id":4,"unique_id":"A7","name":"Class 2"},"team_id":3,)"
                               R"("teams":[{"id":3,"name":"Owls","members":[{"id":7,"username":"ana"}]}],)"
                               R"("universal_id":"U-9","inactivity_limit":30,"disable_logging":false)")});
    service.Script("DELETE", "sessions", {Answer::Ok()});
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> expected;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--") {
            ++i;
            break;
        }
        if (a == "--expect" && i + 1 < argc) {
            expected.push_back(argv[++i]);
        } else {
            std::cerr << "usage: wbn_fake_research_run [--expect \"VERB endpoint\"]... -- COMMAND [ARGS...]\n";
            return 2;
        }
    }
    if (i >= argc) {
        std::cerr << "wbn_fake_research_run: no command\n";
        return 2;
    }
    FakeResearchService service;
    ScriptTheService(service);
    setenv("WBN_RESEARCH_SERVER", service.BaseUrl().c_str(), 1);
    const int code = RunCommand(std::vector<char*>(argv + i, argv + argc));

    std::size_t next = 0;
    for (const auto& r : service.Requests()) {
        const std::string seen = r.Verb() + " " + r.Endpoint();
        std::cout << "research service: " << seen << "\n";
        if (next < expected.size() && seen == expected[next]) ++next;
    }
    if (code != 0) return code;
    if (next < expected.size()) {
        std::cerr << "wbn_fake_research_run: the service never saw \"" << expected[next] << "\" (in order)\n";
        return 1;
    }
    return 0;
}
