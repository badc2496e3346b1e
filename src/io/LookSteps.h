#pragma once
// The steps of a player's analogue axis on the wire: a word of 2^bits - 1
// steps over [-range, range]. The wire packs input to them, and the AI sizes
// its look commands to them so that a bot's small turn is not lost.
namespace kelv::sarn::io {

constexpr unsigned c_axisBits = 12;
constexpr float c_axisRange = 16.0f;
// The width of one word.
constexpr float c_axisStep = 2.0f * c_axisRange / static_cast<float>((1u << c_axisBits) - 1u);

} // namespace kelv::sarn::io
