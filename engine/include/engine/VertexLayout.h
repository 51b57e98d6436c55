// How a custom command's vertex records are laid out: each attribute's location, format and offset,
// and the stride between records.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace mv {

enum class VertexFormat { Float2, Float3, Float4, UByte4 };

struct VertexAttribute {
    std::string name;
    int location = -1;
    VertexFormat format = VertexFormat::Float3;
    std::size_t offset = 0;
    bool normalized = false;
    friend bool operator==(const VertexAttribute&, const VertexAttribute&) = default;
};

class VertexLayout {
public:
    void setAttribute(const std::string& name, int location, VertexFormat format, std::size_t offset,
                      bool normalized);
    void setStride(std::size_t stride) { stride_ = stride; }
    [[nodiscard]] const std::vector<VertexAttribute>& attributes() const { return attributes_; }
    [[nodiscard]] std::size_t stride() const { return stride_; }
    friend bool operator==(const VertexLayout&, const VertexLayout&) = default;

private:
    std::vector<VertexAttribute> attributes_;
    std::size_t stride_ = 0;
};

}  // namespace mv
