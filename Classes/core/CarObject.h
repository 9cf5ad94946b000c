#pragma once
// The car carried from the garage into the race: the very node tree the
// garage built, with its hero and motor numbers. The record holds a counted
// reference to the node, so it outlives the scene that shows it.
namespace eng {
class Node;
}

class CarObject {
public:
    static CarObject* getInstance();

    /// Retained by the garage's Go; the race's vehicle takes it, the garage takes it back.
    eng::Node* carNode = nullptr;
    /// True once the race's player vehicle has moved the node into its world.
    bool isUsed = false;
    int persNum = 0;
    int motorNum = 0;

private:
    CarObject() = default;
};
