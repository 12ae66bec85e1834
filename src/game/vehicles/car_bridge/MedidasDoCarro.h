#pragma once

/// The paths and moments of the car clips. The clips are made to them, and the drive source steers by them. Samples are
/// spread evenly over the clip, for the left-hand door.
namespace KelsaCarIntegration {

/// The root while getting in, on the reference body: metres to the right of where he starts, and ahead.
inline constexpr float k_CurvaDaEntradaX[] = {
    0.000f,  0.020f,  0.066f,  0.129f,  0.164f,  0.183f,  0.205f,  0.242f,  0.318f,  0.267f,  0.164f,
    0.065f,  -0.007f, -0.072f, -0.139f, -0.220f, -0.321f, -0.431f, -0.532f, -0.629f, -0.720f, -0.826f,
    -0.872f, -0.865f, -0.877f, -0.883f, -0.895f, -0.911f, -0.924f, -0.932f, -0.944f, -0.959f, -0.977f,
    -0.997f, -1.016f, -1.028f, -1.033f, -1.033f, -1.032f, -1.032f, -1.032f};
inline constexpr float k_CurvaDaEntradaZ[] = {
    0.000f, 0.078f, 0.263f, 0.394f, 0.426f, 0.407f, 0.362f, 0.326f, 0.301f, 0.287f, 0.289f, 0.312f, 0.350f, 0.397f,
    0.451f, 0.513f, 0.570f, 0.646f, 0.743f, 0.840f, 0.930f, 1.031f, 1.140f, 1.259f, 1.381f, 1.385f, 1.390f, 1.396f,
    1.402f, 1.405f, 1.410f, 1.415f, 1.421f, 1.427f, 1.432f, 1.435f, 1.437f, 1.437f, 1.437f, 1.437f, 1.437f};
inline constexpr float k_GiroDoClipeDeEntrar = -89.88f;
/// The clip time at which he is seated.
inline constexpr float k_EventoDeEntrar = 0.9524f;

/// The hips while getting out: human scales from the seat, in the car's axes.
inline constexpr float k_QuadrilDaSaidaX[] = {
    0.011f,  0.013f,  0.015f,  0.016f,  0.017f,  0.018f,  0.018f,  0.019f,  0.019f,  0.019f,  0.019f,
    0.009f,  -0.101f, -0.199f, -0.298f, -0.407f, -0.529f, -0.661f, -0.772f, -0.871f, -0.951f, -1.017f,
    -1.064f, -1.093f, -1.106f, -1.097f, -1.079f, -1.043f, -0.988f, -0.947f, -0.967f, -1.064f, -1.2f,
    -1.278f, -1.334f, -1.374f, -1.385f, -1.373f, -1.353f, -1.335f, -1.324f};
inline constexpr float k_QuadrilDaSaidaZ[] = {
    -0.094f, -0.093f, -0.09f,  -0.088f, -0.087f, -0.087f, -0.086f, -0.086f, -0.084f, -0.084f, -0.082f,
    -0.081f, -0.104f, -0.16f,  -0.316f, -0.476f, -0.593f, -0.682f, -0.75f,  -0.817f, -0.875f, -0.927f,
    -0.982f, -1.053f, -1.149f, -1.217f, -1.166f, -1.091f, -1.059f, -1.037f, -1,      -0.947f, -0.89f,
    -0.861f, -0.867f, -0.877f, -0.886f, -0.89f,  -0.891f, -0.885f, -0.882f};
inline constexpr float k_DuracaoDoClipeDeSair = 2.2917f;
/// The clip time at which he is out.
inline constexpr float k_EventoDeSair = 0.9226f;

} // namespace KelsaCarIntegration
