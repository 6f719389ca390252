#pragma once

// Base of the design records that carousels and lists show; subclasses carry the fields.
struct LoopingContentData {
    virtual ~LoopingContentData() = default;
};
