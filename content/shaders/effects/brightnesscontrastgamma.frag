#version 330 core
in vec2 vUV;
uniform sampler2D _MainTex;
out vec4 fragColor;
// Brightness and contrast in -100..100, gamma 0.1..9.9; contrast pivots on the coefficient colour.
uniform float _Brightness;
uniform float _Contrast;
uniform float _Gamma;
uniform vec3 _ContrastCoeff;
void main() {
  vec4 c = texture(_MainTex, vUV);
  vec3 col = c.rgb * (1.0 + _Brightness / 100.0);
  col = (col - _ContrastCoeff) * (1.0 + _Contrast / 100.0) + _ContrastCoeff;
  col = pow(clamp(col, 0.0, 1.0), vec3(1.0 / max(_Gamma, 0.01)));
  fragColor = vec4(col, c.a);
}
