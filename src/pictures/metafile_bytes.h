#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

namespace velkoran::metafile {

// Reads the little-endian fields of one metafile record. A read that would
// pass the record's end yields 0 and marks the reader instead of touching
// memory beyond it; the record player checks overrun() once after reading
// its fields, and a marked record makes the whole file invalid. This keeps
// every field access bounded even where a size check was forgotten.
class RecordReader {
public:
    explicit RecordReader(std::span<const unsigned char> bytes) : m_bytes(bytes) {}

    std::size_t size() const { return m_bytes.size(); }
    bool overrun() const { return m_overrun; }

    bool fits(std::uint64_t offset, std::uint64_t length) const {
        return offset <= m_bytes.size() && length <= m_bytes.size() - offset;
    }

    std::uint8_t u8(std::uint64_t offset) {
        if (!fits(offset, 1)) {
            m_overrun = true;
            return 0;
        }
        return m_bytes[offset];
    }
    std::uint16_t u16(std::uint64_t offset) {
        if (!fits(offset, 2)) {
            m_overrun = true;
            return 0;
        }
        return static_cast<std::uint16_t>(m_bytes[offset] | (m_bytes[offset + 1] << 8));
    }
    std::int16_t i16(std::uint64_t offset) { return static_cast<std::int16_t>(u16(offset)); }
    std::uint32_t u32(std::uint64_t offset) {
        if (!fits(offset, 4)) {
            m_overrun = true;
            return 0;
        }
        return static_cast<std::uint32_t>(m_bytes[offset]) |
               (static_cast<std::uint32_t>(m_bytes[offset + 1]) << 8) |
               (static_cast<std::uint32_t>(m_bytes[offset + 2]) << 16) |
               (static_cast<std::uint32_t>(m_bytes[offset + 3]) << 24);
    }
    std::int32_t i32(std::uint64_t offset) { return static_cast<std::int32_t>(u32(offset)); }
    float f32(std::uint64_t offset) { return std::bit_cast<float>(u32(offset)); }

    // The bytes [offset, offset + length), or an empty span and a mark when
    // they do not lie inside the record.
    std::span<const unsigned char> slice(std::uint64_t offset, std::uint64_t length) {
        if (!fits(offset, length)) {
            m_overrun = true;
            return {};
        }
        return m_bytes.subspan(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
    }

private:
    std::span<const unsigned char> m_bytes;
    bool m_overrun = false;
};

} // namespace velkoran::metafile
