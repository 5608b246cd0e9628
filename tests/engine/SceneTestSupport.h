// Shared by the scene-graph tests: a clean director with a running scene, a
// renderer that records what it is asked to draw, textures without pixels,
// probe nodes that log their lifecycle, and a leak check after every test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/director/Director.h"
#include "engine/render/GLView.h"
#include "engine/nodes/Node.h"
#include "engine/base/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/nodes/Scene.h"
#include "engine/render/Texture2D.h"

namespace engine::scenetest {

// The engine takes the scene's size from its view; the game's size keeps the
// numbers in these tests familiar.
constexpr Size SCENE_SIZE{1024.0F, 700.0F};

class FakeTexture : public Texture2D {
public:
    static FakeTexture* create(int wide, int high) {
        auto* texture = new FakeTexture(wide, high);
        texture->autorelease();
        return texture;
    }

private:
    FakeTexture(int wide, int high) : Texture2D(wide, high) {}
};

class RecordingRenderer : public Renderer {
public:
    struct Draw {
        const Texture2D* texture;  // null for fills
        Rect source;
        Size quadSize;
        AffineTransform nodeToScene;
        Color4B tint;
        // The quad's area in the scene.
        Rect bounds() const { return nodeToScene.applyToRect(Rect(Vec2::ZERO, quadSize)); }
    };

    void beginFrame(const Rect& damage) override {
        frames.push_back(damage);
        draws.clear();
    }
    void endFrame() override { ++presented; }
    void drawTexture(const Texture2D& texture, const Rect& sourcePixels, const Size& quadSize,
                     const AffineTransform& nodeToScene, Color4B tint, BlendMode /*blend*/) override {
        draws.push_back({&texture, sourcePixels, quadSize, nodeToScene, tint});
    }
    void fillRect(const Size& quadSize, const AffineTransform& nodeToScene, Color4B color) override {
        draws.push_back({nullptr, Rect::ZERO, quadSize, nodeToScene, color});
    }
    std::vector<std::uint32_t> readPixels(int& width, int& height) override {
        width = 0;
        height = 0;
        return {};
    }

    std::vector<Rect> frames;  // the damage of every frame begun
    std::vector<Draw> draws;   // what the last frame drew
    int presented = 0;
};

class RecordingView : public GLView {
public:
    static RecordingView* create() {
        auto* view = new RecordingView();
        view->autorelease();
        return view;
    }
    Renderer* getRenderer() override { return &renderer; }
    Size getDesignSize() const override { return designSize; }
    void pollEvents() override {}
    void waitEvents(float /*timeoutSec*/) override {}
    bool windowShouldClose() const override { return false; }
    void end() override { ended = true; }

    RecordingRenderer renderer;
    Size designSize = SCENE_SIZE;
    bool ended = false;
};

// A node that writes "enter:NAME", "exit:NAME"… into a shared log.
class ProbeNode : public Node {
public:
    static ProbeNode* create(const std::string& name, std::vector<std::string>* log) {
        auto* node = createAutoreleased<ProbeNode>();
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
inline Scene* probeScene(const std::string& name, std::vector<std::string>* log) {
    Scene* scene = Scene::create();
    scene->addChild(ProbeNode::create(name, log));
    return scene;
}

class SceneTest : public ::testing::Test {
protected:
    static constexpr float FRAME_SEC = 1.0F / 60.0F;

    void SetUp() override {
        director()->reset();
        AutoreleasePool::getInstance().clear();
        liveAtStart_ = Ref::liveCount();
        // The scene takes its size from the view.
        director()->setOpenGLView(RecordingView::create());
        scene = Scene::create();
        director()->runWithScene(scene);
        step();
    }

    void TearDown() override {
        director()->reset();
        AutoreleasePool::getInstance().clear();
        EXPECT_EQ(Ref::liveCount(), liveAtStart_) << "objects leaked";
    }

    static Director* director() { return Director::getInstance(); }
    static void step(int frames = 1, float dtSec = FRAME_SEC) {
        for (int i = 0; i < frames; ++i) director()->mainLoop(dtSec);
    }
    // Attaches a fresh recording view; the next frame repaints everything.
    RecordingRenderer& record() {
        RecordingView* view = RecordingView::create();
        director()->setOpenGLView(view);
        return view->renderer;
    }

    Scene* scene = nullptr;

private:
    std::size_t liveAtStart_ = 0;
};

}  // namespace engine::scenetest
