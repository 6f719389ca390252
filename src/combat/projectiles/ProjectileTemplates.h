#pragma once
#include <string>

namespace engine {
class DataRegistry;
class GameObject;
}  // namespace engine

struct ProjectileData;

// Builds projectile and thrown-object objects from their design data.
class ProjectileTemplates {
public:
    // The object for one record: a sprite, a kinematic (steering kinds: dynamic) body, a trigger
    // collider and the kind's component set up from the record. A thrown item's component starts
    // switched off (a throw switches it on); a missile has its marker and its sprite as children.
    // Firers set the source (and a straight shot's facing) right after creating one.
    static engine::GameObject* Build(const ProjectileData& data);
    // Registers every record as the template "projectile/<id>". The registry keeps the records,
    // so it must outlive the templates.
    static void RegisterTemplates(const engine::DataRegistry& registry);
    static std::string TemplateName(const std::string& id) { return "projectile/" + id; }
};
