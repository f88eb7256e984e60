#version 330 core
in vec2 vUV;
uniform sampler2D _MainTex;
out vec4 fragColor;
// Darkness and sharpness in percent; contrast in percent boosts the centre against the weighted grey.
uniform float _Darkness;
uniform float _Sharpness;
uniform float _Contrast;
uniform vec3 _Coeff;
void main() {
  vec4 c = texture(_MainTex, vUV);
  vec2 d = vUV - 0.5;
  float r = length(d) * 1.41421356;
  float edge = clamp(1.0 - _Sharpness / 100.0, 0.05, 1.0);
  float v = smoothstep(1.0 - edge, 1.0 + edge * 0.25, r);
  vec3 grey = vec3(dot(c.rgb, _Coeff / max(_Coeff.r + _Coeff.g + _Coeff.b, 0.0001)));
  vec3 col = mix(grey, c.rgb, 1.0 + _Contrast / 100.0 * (1.0 - v));
  col *= 1.0 - clamp(_Darkness / 100.0, 0.0, 1.0) * v;
  fragColor = vec4(clamp(col, 0.0, 1.0), c.a);
}
