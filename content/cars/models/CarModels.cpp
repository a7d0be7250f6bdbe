/*
 * Turns a family name and colours into body and wheel templates. The public builders look up the
 * FamilyModel, lay the swatches over its palette or take the blanked one, and hand both to body()
 * or wheel(). body() lets the family draw into a CarShape and splits the result into a lit mesh
 * and, where lamps were drawn, an unlit child object. Both helpers end in modelTemplate(), which
 * makes the inactive object that outlives scene loads. The apply functions take the same path for
 * a CarConfiguration and store the results in it.
 */
#include "content/cars/models/CarModels.h"

#include "car/CarConfiguration.h"
#include "content/cars/models/CarShape.h"
#include "content/cars/models/FamilyModel.h"
#include "content/cars/models/WheelModel.h"
#include "content/look/Look.h"
#include "engine/core/Log.h"
#include "engine/core/Mesh.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

#include <string>

namespace content {

using engine::GameObject;

namespace {

// Searches by name and falls back to the ae86, so callers use the result without checking it.
const FamilyModel& modelOf(std::string_view family) {
  for (const FamilyModel* m : familyModels())
    if (engine::equalsIgnoreCase(m->name, family)) return *m;
  engine::log::warning("CarModels: no model for car family \"" + std::string(family) + "\"; showing the ae86");
  return ae86Model();
}

GameObject& modelTemplate(engine::World& world, std::string name, engine::MeshPtr mesh, float shine) {
  GameObject& o = world.createObject(std::move(name));
  // Switched off before the mesh and renderer go on, so the template itself is not shown.
  o.setActive(false);
  o.addComponent<engine::MeshFilter>().mesh = std::move(mesh);
  addLitRenderer(o).material()->specular = shine;
  world.dontDestroyOnLoad(o);
  return o;
}

GameObject& body(engine::World& world, const FamilyModel& m, const CarPalette& palette,
                 const velora::CarConfiguration* fitTo, const char* kind) {
  // The family draws around its own wheel places, m.fit, and the shape moves the finished mesh to
  // the record's. Without fitTo both are the same.
  CarShape shape(palette, m.fit, fitTo ? CarModelFit::of(*fitTo) : m.fit);
  m.drawBody(shape);
  const std::string name = std::string(m.name) + kind + " Body";
  // A palette without details also loses its shine: specular 0 instead of 0.35.
  GameObject& o = modelTemplate(world, name, shape.build(name), palette.details ? 0.35f : 0.0f);
  // Null when no lamp was drawn, as with the blanked palette, whose details are off; the body then
  // gets no child.
  if (engine::MeshPtr lamps = shape.buildLights(name + " Lights")) {
    // Lit from within: the lamps keep their colour on the darkest stage.
    GameObject& lights = world.createObject("Lights", &o.transform());
    lights.addComponent<engine::MeshFilter>().mesh = std::move(lamps);
    auto& renderer = lights.addComponent<engine::MeshRenderer>();
    renderer.setMaterial(engine::makeMaterial(engine::Shader::unlit));
    renderer.castShadows = false;
  }
  return o;
}

GameObject& wheel(engine::World& world, const FamilyModel& m, const CarPalette& palette, const char* kind) {
  const std::string name = std::string(m.name) + kind + " Wheel";
  return modelTemplate(world, name, wheelMesh(m.wheel, palette, name), 0.1f);
}

} // namespace

std::vector<std::string_view> carModelFamilies() {
  std::vector<std::string_view> names;
  for (const FamilyModel* m : familyModels()) names.push_back(m->name);
  return names;
}

CarModelFit carModelFit(std::string_view family) { return modelOf(family).fit; }

GameObject& buildCarBody(engine::World& world, std::string_view family, std::span<const engine::Color> colors,
                         const velora::CarConfiguration* fitTo) {
  const FamilyModel& m = modelOf(family);
  return body(world, m, m.palette.with(colors), fitTo, "");
}

GameObject& buildCarWheel(engine::World& world, std::string_view family, std::span<const engine::Color> colors) {
  const FamilyModel& m = modelOf(family);
  return wheel(world, m, m.palette.with(colors), "");
}

GameObject& buildBlankedCarBody(engine::World& world, std::string_view family, const velora::CarConfiguration* fitTo) {
  return body(world, modelOf(family), CarPalette::blanked(), fitTo, " Blanked");
}

GameObject& buildBlankedCarWheel(engine::World& world, std::string_view family) {
  return wheel(world, modelOf(family), CarPalette::blanked(), " Blanked");
}

void applyCarLook(engine::World& world, velora::CarConfiguration& record, std::string_view family) {
  const FamilyModel& m = modelOf(family);
  // Colors has to be filled before this call: the swatches go into the models here, so a later
  // change to the record does not recolour them.
  const CarPalette palette = m.palette.with(record.Colors);
  record.Body = body(world, m, palette, &record, "");
  record.Wheel = wheel(world, m, palette, "");
}

void applyBlankedCarLook(engine::World& world, velora::CarConfiguration& record, std::string_view family) {
  const FamilyModel& m = modelOf(family);
  // The record still gives the wheel places, but its Colors are not read.
  record.Body = body(world, m, CarPalette::blanked(), &record, " Blanked");
  record.Wheel = wheel(world, m, CarPalette::blanked(), " Blanked");
}

} // namespace content
