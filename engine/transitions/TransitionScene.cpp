#include "engine/transitions/TransitionScene.h"

#include <cassert>

#include "engine/director/Director.h"
#include "engine/events/EventDispatcher.h"

namespace engine {

TransitionScene* TransitionScene::create(float durationSec, Scene* inScene) {
    return createAutoreleasedWith<TransitionScene>(&TransitionScene::initWithDuration, durationSec, inScene);
}

bool TransitionScene::initWithDuration(float durationSec, Scene* inScene) {
    if (!inScene || !Scene::init()) return false;
    Scene* running = Director::getInstance()->getRunningScene();
    // A transition made while another one runs starts once that one has
    // handed over, so it leads on from that one's in-scene.
    if (running && running->isTransition()) running = static_cast<TransitionScene*>(running)->getInScene();
    assert(running != inScene && "a transition cannot lead to the scene it leaves");
    durationSec_ = durationSec;
    inScene_.reset(inScene);
    outScene_.reset(running ? running : Scene::create());
    return true;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    entered_ = true;
    getEventDispatcher()->setEnabled(false);
    outScene_->onExitTransitionDidStart();
    inScene_->onEnter();
    scheduleUpdate();
}

// The scenes it shows lie outside its own tree, where redraw tracking does
// not reach: the whole window is repainted while the transition runs.
void TransitionScene::update(float /*dt*/) { Director::getInstance()->invalidateAll(); }

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentToWorld, const Rect& damage) {
    if (!isVisible()) return;
    outScene_->visit(renderer, parentToWorld, damage);
    inScene_->visit(renderer, parentToWorld, damage);
    Scene::visit(renderer, parentToWorld, damage);
}

void TransitionScene::hideOutShowIn() {
    inScene_->setVisible(true);
    outScene_->setVisible(false);
}

void TransitionScene::finish() {
    resetPlacement(*inScene_);
    resetPlacement(*outScene_);
    hideOutShowIn();
    // The first tick of a timer only starts it: the switch comes a frame later.
    schedule(&TransitionScene::setNewScene, 0.0F);
}

void TransitionScene::setNewScene(float /*dt*/) {
    unschedule(&TransitionScene::setNewScene);
    Director* director = Director::getInstance();
    // Set by the call that started the transition: replace cleans the
    // out-scene up, push keeps it on the stack intact.
    cleanupOutScene_ = director->isSendCleanupToScene();
    finished_ = true;
    director->replaceScene(inScene_.get());
}

void TransitionScene::onExit() {
    Scene::onExit();
    unscheduleUpdate();
    getEventDispatcher()->setEnabled(true);
    if (outScene_->isRunning()) outScene_->onExit();
    // Shown again in case it comes back (a transition pushed over it).
    outScene_->setVisible(true);
    if (finished_) {
        inScene_->onEnterTransitionDidFinish();
    } else if (inScene_->isRunning()) {
        // Cut short (the director was reset): the in-scene never took over.
        inScene_->onExit();
    }
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    // A transition dropped before it ran has touched neither scene.
    if (!entered_) return;
    if (cleanupOutScene_) outScene_->cleanup();
    if (!finished_) inScene_->cleanup();
}

void TransitionScene::resetPlacement(Scene& scene) {
    scene.setPosition(Vec2::ZERO);
    scene.setScale(1.0F);
    scene.setRotation(0.0F);
}

}  // namespace engine
