// A node that writes "enter:NAME", "exit:NAME"… into a shared log.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"

namespace test_support {

class ProbeNode : public engine::Node {
public:
    static ProbeNode* create(const std::string& name, std::vector<std::string>* log) {
        auto* node = engine::createAutoreleased<ProbeNode>();
        node->name_ = name;
        node->log_ = log;
        return node;
    }
    void onEnter() override {
        Node::onEnter();
        log_->push_back("enter:" + name_);
    }
    void onExit() override {
        Node::onExit();
        log_->push_back("exit:" + name_);
    }
    void cleanup() override {
        Node::cleanup();
        log_->push_back("cleanup:" + name_);
    }
    void onEnterTransitionDidFinish() override {
        Node::onEnterTransitionDidFinish();
        log_->push_back("finish:" + name_);
    }

private:
    std::string name_;
    std::vector<std::string>* log_ = nullptr;
};

// A scene with a probe as its only child, so that the scene's own enter and
// exit show in the log.
inline engine::Scene* probeScene(const std::string& name, std::vector<std::string>* log) {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(ProbeNode::create(name, log));
    return scene;
}

}  // namespace test_support
