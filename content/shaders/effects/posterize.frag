#version 330 core
in vec2 vUV;
uniform sampler2D _MainTex;
out vec4 fragColor;
uniform float _Levels;
void main() {
  vec4 c = texture(_MainTex, vUV);
  float n = max(_Levels, 2.0) - 1.0;
  fragColor = vec4(floor(c.rgb * n + 0.5) / n, c.a);
}
