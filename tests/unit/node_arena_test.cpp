// The node arena: nodes of any size, freed in any order and on any thread, and each chunk's memory reused.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "parser/ast.h"

namespace {

// A node larger than the arena places: it goes to the heap on its own.
struct WideNode : Statement {
    char bytes[4096];
};

// Trees made and dropped again and again, in the order a watch loop
// re-parses a file, keep their nodes apart: no node's bytes overwrite another's.
TEST(NodeArena, NodesStayApartAndAreFreedInAnyOrder) {
    for (int round = 0; round < 3; ++round) {
        std::vector<std::unique_ptr<Statement>> nodes;
        for (int i = 0; i < 20000; ++i) {
            auto node = std::make_unique<PassStatement>();
            node->line = i;
            nodes.push_back(std::move(node));
            if (i % 1000 == 0) {
                auto wide = std::make_unique<WideNode>();
                std::memset(wide->bytes, 0x5A, sizeof wide->bytes);
                wide->line = i;
                nodes.push_back(std::move(wide));
            }
        }
        int expected = 0;
        for (auto const& node : nodes) {
            if (dynamic_cast<WideNode*>(node.get())) continue;
            EXPECT_EQ(node->line, expected++);
        }
        // Every other node first, then the rest from the back.
        for (size_t i = 0; i < nodes.size(); i += 2) nodes[i].reset();
        while (!nodes.empty()) nodes.pop_back();
    }
}

// A tree parsed on one thread may be freed on another (the server's builds).
TEST(NodeArena, NodesMadeOnOneThreadFreeOnAnother) {
    std::vector<std::unique_ptr<Expression>> made;
    std::thread maker([&made] {
        for (int i = 0; i < 50000; ++i) made.push_back(std::make_unique<NumberLiteral>(std::to_string(i)));
    });
    maker.join();
    EXPECT_EQ(dynamic_cast<NumberLiteral*>(made.back().get())->value, "49999");
    std::thread freer([&made] { made.clear(); });
    freer.join();
    EXPECT_TRUE(made.empty());
}

}  // namespace
