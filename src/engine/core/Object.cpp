#include "engine/core/Object.h"

#include "engine/core/ObjectPool.h"

#include <cxxabi.h>
#if defined(__linux__)
#include <sys/mman.h>
#endif
#include <cstdlib>
#include <string>
#include <unordered_map>

#include "engine/core/Templates.h"
#include "engine/internal/World.h"
#include "engine/util/Log.h"

namespace engine {

namespace detail {

LifeBlock* TakeCloneBlock(LifeBlock* original);

namespace {
// Never destroyed: Refs held in statics are released after main returns.
std::vector<LifeBlock*>& FreeBlocks() {
    static auto* blocks = new std::vector<LifeBlock*>();
    return *blocks;
}

// Blocks come in slabs kept for the whole run (as many as were ever alive at once): a large screen
// or scene costs one allocation a slab, not one an object, and its teardown frees none.
std::vector<LifeBlock*>& Slabs() {
    static auto* slabs = new std::vector<LifeBlock*>();
    return *slabs;
}
}  // namespace

LifeBlock* NewLifeBlock() {
    auto& pool = FreeBlocks();
    if (pool.empty()) {
        constexpr std::size_t kSlab = 256;
        auto* slab = new LifeBlock[kSlab];
        Slabs().push_back(slab);
        for (std::size_t i = kSlab; i-- > 0;) pool.push_back(&slab[i]);
    }
    LifeBlock* b = pool.back();
    pool.pop_back();
    b->object = nullptr;
    b->refs = 0;
    return b;
}

void FreeLifeBlock(LifeBlock* block) {
    FreeBlocks().push_back(block);
}

void EmptyRefDereferenced(const char* typeName) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(typeName, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : typeName;
    std::free(demangled);
    Log::Error("Dereferenced an empty Ref<" + name + "> (its target is destroyed or was never set)");
    std::abort();
}

}  // namespace detail

namespace {
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kGrain = 16;  // the heap's alignment, which a cell keeps
constexpr std::size_t kLargest = 1024;
constexpr std::size_t kChunk = 2 * 1024 * 1024;

// A large scene fills a dozen chunks or more, and its teardown walks them several times. On 4 KB
// pages nearly every object would cost a page-table walk of its own; a chunk on one large page
// costs one.
char* NewChunk() {
    void* chunk = std::aligned_alloc(kChunk, kChunk);
    if (!chunk) throw std::bad_alloc();
#if defined(__linux__)
    madvise(chunk, kChunk, MADV_HUGEPAGE);  // only a hint: on small pages the chunk works the same
#endif
    return static_cast<char*>(chunk);
}

// Each size takes its fresh cells from runs of its own, cut from the chunks: a walk over one kind
// (every object, or every component) streams through that kind's memory, not through everything
// a scene made in between.
constexpr std::size_t kRun = 64 * 1024;

struct FreeCell {
    FreeCell* next;
};
constexpr std::size_t kSizes = kLargest / kGrain + 1;
struct ObjectPools {
    FreeCell* free[kSizes] = {};
    char* run[kSizes] = {};
    std::size_t runLeft[kSizes] = {};
    char* chunk = nullptr;
    std::size_t left = 0;
    std::size_t inUse = 0;
};
// Never destroyed: objects in statics are freed after main returns.
ObjectPools& Pools() {
    static auto* pools = new ObjectPools();
    return *pools;
}
}  // namespace

std::size_t detail::PooledObjectBytes() {
    return Pools().inUse;
}

void* detail::PoolTake(std::size_t size) {
    if (!kPooled || size > kLargest) return ::operator new(size);
    const std::size_t cells = (size + kGrain - 1) / kGrain;
    ObjectPools& p = Pools();
    p.inUse += cells * kGrain;
    if (FreeCell* c = p.free[cells]) {
        p.free[cells] = c->next;
        return c;
    }
    const std::size_t bytes = cells * kGrain;
    if (p.runLeft[cells] < bytes) {  // the rest of the old run stays unused
        if (p.left < kRun) {
            p.chunk = NewChunk();
            p.left = kChunk;
        }
        p.run[cells] = p.chunk;
        p.runLeft[cells] = kRun;
        p.chunk += kRun;
        p.left -= kRun;
    }
    void* cell = p.run[cells];
    p.run[cells] += bytes;
    p.runLeft[cells] -= bytes;
    return cell;
}

void detail::PoolGive(void* ptr, std::size_t size) noexcept {
    if (!ptr) return;
    if (!kPooled || size > kLargest) {
        ::operator delete(ptr);
        return;
    }
    const std::size_t cells = (size + kGrain - 1) / kGrain;
    ObjectPools& p = Pools();
    p.inUse -= cells * kGrain;
    auto* c = static_cast<FreeCell*>(ptr);
    c->next = p.free[cells];
    p.free[cells] = c;
}

void* Object::operator new(std::size_t size) {
    return detail::PoolTake(size);
}

void Object::operator delete(void* ptr, std::size_t size) noexcept {
    detail::PoolGive(ptr, size);
}

Object::Object() = default;

// A clone of an object that Refs point at takes the block those Refs are re-pointed at.
Object::Object(const Object& other) : life_(detail::TakeCloneBlock(other.life_)) {
    if (!life_) return;
    detail::Retain(life_);
    life_->object = this;
}

void Object::MakeLife() const {
    life_ = detail::NewLifeBlock();
    detail::Retain(life_);
    life_->object = const_cast<Object*>(this);
}

Object::~Object() {
    if (hasToken_) DropToken();
    if (!life_) return;
    if (life_->object == this) life_->object = nullptr;
    detail::Release(life_);
}

namespace {
// Never destroyed: objects in statics are freed after main returns.
std::unordered_map<const Object*, std::shared_ptr<const void>>& Tokens() {
    static auto* tokens = new std::unordered_map<const Object*, std::shared_ptr<const void>>();
    return *tokens;
}
}  // namespace

std::weak_ptr<const void> Object::LifeToken() const {
    if (destroyed_) return {};
    std::shared_ptr<const void>& token = Tokens()[this];
    if (!token) token = std::make_shared<char>(0);
    hasToken_ = true;
    return token;
}

void Object::DropToken() const {
    hasToken_ = false;
    Tokens().erase(this);
}

void Object::Destroy(Object* obj, float delaySeconds) {
    World::Get().RequestDestroy(obj, delaySeconds);
}

void Object::DestroyImmediate(Object* obj) {
    if (!obj) return;
    World::Get().DestroyNow(obj);
}

void Object::DestroyAllObjectsImmediate() {
    World::Get().DestroyAllNow();
}

void Object::DontDestroyOnLoad(Object* obj) {
    if (!obj || obj->destroyed_) return;
    GameObject* go = dynamic_cast<GameObject*>(obj);
    if (!go)
        if (auto* c = dynamic_cast<Component*>(obj)) go = c->gameObject();
    if (!go) return;
    if (go->transform()->parent()) {
        Log::Warning("DontDestroyOnLoad only works for root objects; '" + go->name() + "' has a parent");
        return;
    }
    World& w = World::Get();
    w.MoveRootToScene(go, w.PersistentScene());
}

GameObject* Object::Instantiate(const GameObject* original) {
    return Instantiate(original, nullptr, false);
}

GameObject* Object::Instantiate(const GameObject* original, Transform* parent, bool instantiateInWorldSpace) {
    if (!original || original->destroyed_) {
        Log::Error("Instantiate: the object to instantiate is null or destroyed");
        return nullptr;
    }
    return World::Get().Clone(original, parent, instantiateInWorldSpace, nullptr, nullptr);
}

GameObject* Object::Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                                Transform* parent) {
    if (!original || original->destroyed_) {
        Log::Error("Instantiate: the object to instantiate is null or destroyed");
        return nullptr;
    }
    return World::Get().Clone(original, parent, false, &position, &rotation);
}

static GameObject* FromTemplate(std::string_view name, Transform* parent, bool keepWorld, const Vector3* pos,
                                const Quaternion* rot) {
    World& w = World::Get();
    // Built objects land in the parent's scene when there is one.
    int savedTarget = w.buildTarget;
    if (parent) w.buildTarget = parent->gameObject()->scene().handle();
    w.BeginBatch();
    GameObject* root = Templates::Build(name);
    w.buildTarget = savedTarget;
    if (root) w.Place(root, parent, keepWorld, pos, rot);
    w.EndBatch();
    return root && root->alive() ? root : nullptr;
}

GameObject* Object::Instantiate(std::string_view templateName) {
    return FromTemplate(templateName, nullptr, false, nullptr, nullptr);
}
GameObject* Object::Instantiate(std::string_view templateName, Transform* parent,
                                bool instantiateInWorldSpace) {
    return FromTemplate(templateName, parent, instantiateInWorldSpace, nullptr, nullptr);
}
GameObject* Object::Instantiate(std::string_view templateName, Vector3 position, Quaternion rotation,
                                Transform* parent) {
    return FromTemplate(templateName, parent, false, &position, &rotation);
}
GameObject* Object::Instantiate(const Template& tmpl) {
    return Instantiate(std::string_view(tmpl.name));
}
GameObject* Object::Instantiate(const Template& tmpl, Transform* parent, bool instantiateInWorldSpace) {
    return Instantiate(std::string_view(tmpl.name), parent, instantiateInWorldSpace);
}
GameObject* Object::Instantiate(const Template& tmpl, Vector3 position, Quaternion rotation,
                                Transform* parent) {
    return Instantiate(std::string_view(tmpl.name), position, rotation, parent);
}

}  // namespace engine
