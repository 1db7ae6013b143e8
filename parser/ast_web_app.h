// The web application's frame nodes: the application block and its sections other than widgets.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "parser/ast_base.h"

class WebAppNode : public StatementOf<NodeKind::WebAppNode> {
public:
    WebAppNode(std::string name, std::unique_ptr<Statement> database, std::unique_ptr<Statement> header,
               std::unique_ptr<Statement> body, std::unique_ptr<Statement> logic)
        : name(std::move(name)), database(std::move(database)), header(std::move(header)),
          body(std::move(body)), logic(std::move(logic)) {}
    std::string name;
    std::unique_ptr<Statement> database;  // may be null
    std::unique_ptr<Statement> header;
    std::unique_ptr<Statement> body;
    std::unique_ptr<Statement> logic;
    PropertyMap properties;
};

class DatabaseManagerNode : public StatementOf<NodeKind::DatabaseManagerNode> {
public:
    explicit DatabaseManagerNode(std::unique_ptr<Statement> firebaseConfig)
        : firebaseConfig(std::move(firebaseConfig)) {}
    std::unique_ptr<Statement> firebaseConfig;  // may be null
};

class FirebaseConfigNode : public StatementOf<NodeKind::FirebaseConfigNode> {
public:
    PropertyMap config;
};

class LogicBlockNode : public StatementOf<NodeKind::LogicBlockNode> {
public:
    explicit LogicBlockNode(std::unique_ptr<Statement> block) : block(std::move(block)) {}
    std::unique_ptr<Statement> block;  // a BlockStatement
};

// Never created; the generator's dispatch names them.
class BoxStyleNode : public StatementOf<NodeKind::BoxStyleNode> {};
class StyleNode : public StatementOf<NodeKind::StyleNode> {};
