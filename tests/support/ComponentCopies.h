#pragma once
// The copy check run over every component type a test program lists: a small
// template holds one component of the type, each handle of its settings pointing
// at an object of the template; in the copy each of those handles must point at
// that object's copy, and the copy keeps the Component's own setting.
namespace testing_support {

void expectEveryListedTypeCopiesWithinItsTree();

} // namespace testing_support
